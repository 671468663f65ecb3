/*
 * Adds a resident to the world at an existing building and records this in the game state. Handle
 * first rules out missing ids, a missing home and a resident who is already there, then creates
 * the entity, resets its wishes and loads it into the simulation. The game state action comes
 * last, so a run that fails one of the checks records nothing. Create accepts data without the two
 * ids; it is Handle that fails such a step.
 */
#include "guidance/definitions/SpawnResident.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/SpawnResidentAction.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<SpawnResident> SpawnResident::Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<SpawnResident>(new SpawnResident());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->residentID = MVUtils::TryLoadNullableInt(data, RESIDENT_ID);
    step->buildingID = MVUtils::TryLoadNullableInt(data, BUILDING_ID);
    return step;
}

DictPtr SpawnResident::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // Both keys are written even when absent, then as -1. Handle refuses negative ids, so a step
    // read back this way fails as the first one would.
    dict->Set(RESIDENT_ID, DidOrMinusOne(residentID));
    dict->Set(BUILDING_ID, DidOrMinusOne(buildingID));
    return dict;
}

void SpawnResident::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    if (!residentID || *residentID < 0 || !buildingID || *buildingID < 0 || !world ||
        !game->entities) {
        action.MarkFailed();
        return;
    }
    Simulated* home = world->FindSimulated(buildingID);
    // The home must already stand in the world and the resident must not, so running the step
    // again while the resident is present fails instead of adding a second one.
    if (!home || world->FindSimulated(residentID)) {
        action.MarkFailed();
        return;
    }
    EntityPtr entity;
    try {
        entity = game->entities->Create(EntityType::RESIDENT, *residentID, true);
    } catch (const KeyNotFoundException& error) {
        // Steps come with downloaded quests: a did the content lacks fails the step, not the
        // frame.
        MVUtils::ErrorLog(Value("spawn_resident: " + error.Message()));
        action.MarkFailed();
        return;
    }
    const auto resident = entity->GetDecorator<ResidentEntity>();
    // Whether a resident is disabled can only be asked of the created entity. It is not in the
    // simulation yet at this point, so returning here leaves the world as it was.
    if (resident->Disabled()) {
        action.MarkFailed();
        return;
    }
    // The time is read once, so that the hunger time and the times given to Load are the same.
    const uint64_t now = MVUtils::EpochTime();
    // The newcomer starts with no wish, no previous wish, no expiry and no match bonus, and is due
    // to be hungry from now on.
    resident->SetHungerResourceId(std::nullopt);
    resident->SetPreviousResourceId(std::nullopt);
    resident->SetWishExpiresAt(std::nullopt);
    resident->SetHungryAt(now);
    resident->SetMatchBonus(nullptr);
    Simulated::Resident::Load(entity, home->Id(), std::nullopt, std::nullopt, std::nullopt, now,
                              std::nullopt, nullptr, *world, now);
    // The record holds both dids and both identities. The resident's identity comes from the
    // entity just created, so the action names this very resident and not just its kind.
    world->ModifyGameState(std::make_shared<SpawnResidentAction>(
        *residentID, entity->Id().Describe(), *buildingID, home->Id().Describe()));
    action.MarkSucceeded();
}

}  // namespace town
