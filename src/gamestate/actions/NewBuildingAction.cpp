/*
 * Records the placing of a new building and replays it: Apply creates the entity, charges the cost
 * and puts the building into the world, while Confirm adds the matching saved entry and charges
 * the saved resources. The record's target serves as the identity in both, which ties the live
 * building to its saved entry. The completion time is fixed when the record is made and is reused
 * for the live entity, the saved entry and the notification data.
 */
#include "gamestate/actions/NewBuildingAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

namespace {

// Runs while the record is being constructed, so a building without a completion time throws and
// no record comes into being.
uint64_t CompletionOf(const Simulated& placed) {
    const std::optional<uint64_t> time =
        placed.GetEntity<ErectableDecorator>()->ErectionCompleteTime();
    if (!time)
        throw InvalidOperationException("NewBuildingAction: " + placed.Id().Describe() +
                                        " has no construction completion time");
    return *time;
}

}  // namespace

// A null cost is replaced by an empty one, so ToDict can use the pointer without a test.
NewBuildingAction::NewBuildingAction(Identity id, std::string blueprint, int32_t did,
                                     uint32_t extensions, bool built, uint64_t buildCompleteTime,
                                     bool flip, float x, float y, CostPtr cost)
    : PersistedSimulatedAction(TYPE, std::move(id), "NewBuildingAction"),
      position(x, y),
      flip(flip),
      blueprint(std::move(blueprint)),
      dId(did),
      extensions(extensions),
      buildCompleteTime(buildCompleteTime),
      built(built),
      cost(cost ? std::move(cost) : std::make_shared<Cost>()) {}

// Made from a building that has just been placed, so built is false. The entity's full set of
// types is kept as extensions, from which Apply can create the same kind of entity again. A
// missing blueprint name becomes an empty string.
NewBuildingAction::NewBuildingAction(const Simulated& placed, CostPtr cost)
    : NewBuildingAction(placed.Id(), placed.Entity()->BlueprintName().value_or(""),
                        placed.Entity()->DefinitionId(),
                        static_cast<uint32_t>(placed.Entity()->AllTypes()), false,
                        CompletionOf(placed), placed.Flip(), placed.Position().x,
                        placed.Position().y, std::move(cost)) {}

std::shared_ptr<NewBuildingAction> NewBuildingAction::FromDict(const DictPtr& data) {
    const bool built = data->Get("built").AsBool();
    const bool flip = data->Get("flip").AsBool();
    return std::make_shared<NewBuildingAction>(
        RecordFields::TargetOf(data), data->Get("blueprint").AsString(),
        MVUtils::LoadInt(data, "did"), MVUtils::LoadUint(data, "extensions"), built,
        MVUtils::LoadUlong(data, "buildCompleteTime", 0), flip,
        static_cast<float>(MVUtils::LoadInt(data, "x")),
        static_cast<float>(MVUtils::LoadInt(data, "y")),
        Cost::FromDict(MVUtils::LoadDict(data, "cost")));
}

DictPtr NewBuildingAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("x", position.x);
    data->Set("y", position.y);
    data->Set("flip", flip);
    data->Set("blueprint", blueprint);
    data->Set("did", dId);
    data->Set("extensions", extensions);
    data->Set("buildCompleteTime", buildCompleteTime);
    // This key and "product.ready" are always written as null, and FromDict reads neither of them.
    data->Set("activatedTime", Value());
    data->Set("built", built);
    data->Set("cost", cost->ToDict());
    data->Set("product.ready", Value());
    return data;
}

void NewBuildingAction::Apply(Game& game, uint64_t utcNow) {
    // The entity is created under the recorded target instead of a fresh identity, so later
    // records that name this building refer to the same one.
    EntityPtr entity =
        game.entities->Create(static_cast<EntityType>(extensions), dId, &target, true);
    // Slots are set only when the game has both a craft manager and a crafting service; otherwise
    // the entity keeps what it was created with.
    if (game.craftManager && game.services.crafting)
        entity->GetDecorator<BuildingEntity>()->SetSlots(game.services.crafting->InitialSlots(dId));
    // The completion time is in place before the building is loaded into the world below.
    entity->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(buildCompleteTime);
    // The cost is charged even when there is no simulation or world object service to show the
    // building.
    if (game.resourceManager) game.resourceManager->Apply(cost, game);
    if (WorldObjectService* objects = game.services.worldObjects.get();
        game.simulation && objects) {
        std::shared_ptr<Simulated> building =
            objects->LoadBuilding(entity, *game.simulation, position, flip, utcNow);
        // The annex step needs the loaded world object, so it comes last and is skipped when
        // loading returned null. The bit test lets it run for entities that combine the annex type
        // with others.
        if (building && (extensions & ANNEX_BIT) != 0)
            objects->ExtendAnnex(*building, *game.simulation);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void NewBuildingAction::Confirm(const DictPtr& gameState) {
    // The entry starts with an activation time of 0 and no rent time.
    DictPtr entry = Dictionary::Create();
    entry->Set("did", dId);
    entry->Set("extensions", extensions);
    entry->Set("activated_time", 0);
    entry->Set("label", target.Describe());
    entry->Set("x", position.x);
    entry->Set("y", position.y);
    entry->Set("flip", flip);
    entry->Set("build_finish_time", buildCompleteTime);
    entry->Set("rent_ready_time", Value());
    // The "farm" dictionary is loaded and not created here, whereas a missing "buildings" list is
    // made on the spot. The entry is appended without looking for one with the same label, so each
    // run of Confirm adds another.
    MVUtils::GetOrCreateList(MVUtils::LoadDict(gameState, "farm"), "buildings", ListKind::Any)
        ->Add(entry);
    ResourceManager::ApplyCostToGameState(cost, gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

// Adds what a completion notification needs to the base trigger data: the time as date text, and a
// label made of "build:" and the building's identity, which keeps labels of different buildings
// apart.
void NewBuildingAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    data->Set("notification_time", MVUtils::EpochToDateTime(buildCompleteTime).ToString());
    data->Set("notification_label", "build:" + target.Describe());
}

}  // namespace town
