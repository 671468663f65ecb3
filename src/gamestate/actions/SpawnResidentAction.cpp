/*
 * Brings a resident into the town at a given building, or adopts one that is already there. Apply
 * looks for the resident by did and stores the identity it finds or creates in residentID, so a
 * later ToDict or Confirm uses it. Confirm adds the resident to the save if its did is missing
 * there. buildingDID is only carried through the dictionary; the home is found by buildingID.
 */
#include "gamestate/actions/SpawnResidentAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Keeps the key present: an absent text is written as a default Value instead of being left out.
Value TextValue(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }

}  // namespace

SpawnResidentAction::SpawnResidentAction(int32_t residentDID, std::optional<std::string> residentID,
                                         int32_t buildingDID, std::optional<std::string> buildingID)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      residentDID(residentDID),
      residentID(std::move(residentID)),
      buildingDID(buildingDID),
      buildingID(std::move(buildingID)) {}

std::shared_ptr<SpawnResidentAction> SpawnResidentAction::FromDict(const DictPtr& data) {
    return std::make_shared<SpawnResidentAction>(
        MVUtils::LoadInt(data, "resident_did"), MVUtils::TryLoadNullableString(data, "resident_id"),
        MVUtils::LoadInt(data, "building_did"),
        MVUtils::TryLoadNullableString(data, "building_id"));
}

DictPtr SpawnResidentAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("resident_did", residentDID);
    data->Set("resident_id", TextValue(residentID));
    data->Set("building_did", buildingDID);
    data->Set("building_id", TextValue(buildingID));
    return data;
}

void SpawnResidentAction::Apply(Game& game, uint64_t utcNow) {
    Simulation* simulation = game.simulation.get();
    Simulated* building =
        simulation && buildingID ? simulation->FindSimulated(Identity(*buildingID)) : nullptr;
    if (building) {
        // The did is wrapped in an optional to select the lookup by did rather than by identity. A
        // resident already in the world is kept as it is, so replaying the action does not create
        // a second one.
        if (Simulated* resident = simulation->FindSimulated(std::optional<int32_t>(residentDID))) {
            residentID = resident->Id().Describe();
        } else if (game.entities) {
            const EntityPtr entity = game.entities->Create(EntityType::RESIDENT, residentDID, true);
            // Read once, so that the resident's hunger time and the load's nextHungerTime are
            // equal.
            const uint64_t now = MVUtils::EpochTime();
            const auto person = entity->GetDecorator<ResidentEntity>();
            person->SetHungerResourceId(std::nullopt);
            person->SetPreviousResourceId(std::nullopt);
            person->SetWishExpiresAt(std::nullopt);
            person->SetHungryAt(now);
            person->SetMatchBonus(nullptr);
            WorldObjectService::ResidentLoad load;
            load.residence = building->Id();
            load.nextHungerTime = now;
            if (game.services.worldObjects)
                game.services.worldObjects->LoadResident(entity, load, *simulation, utcNow);
            residentID = entity->Id().Describe();
        }
    }
    PersistedTriggerableAction::Apply(game, utcNow);
}

void SpawnResidentAction::Confirm(const DictPtr& gameState) {
    // The check goes by did, not by residentID, so a saved resident of this did blocks a second
    // entry even under another identity.
    if (!ResidentEntity::GetUnitGameState(gameState, residentDID))
        FarmUnits::Add(gameState, Identity(residentID.value_or("")), residentDID,
                       Identity(buildingID.value_or("")), MVUtils::EpochTime());
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr SpawnResidentAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger("SpawnResidentAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
