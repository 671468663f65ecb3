/*
 * Carries the data of one world object from submission to replay and confirmation, and builds
 * triggers from it. The identity, did and type word are copied out of the object, so later
 * triggers do not need the object itself. Claimed objects go through a pair of helpers, one for
 * the live world and one for the saved game, which pay the same reward at the same record time and
 * register the same pickup.
 */
#include "gamestate/actions/PersistedSimulatedAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "economy/rewards/RewardStateService.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

PersistedSimulatedAction::PersistedSimulatedAction(std::string type, Identity target,
                                                   std::string triggerType)
    : PersistedTriggerableAction(std::move(type), std::move(target)),
      triggerType(std::move(triggerType)) {}

// A type without a known word is recorded as an empty string.
void PersistedSimulatedAction::TakeObjectData(const Simulated& simulated) {
    entityId = simulated.Id();
    definitionId = simulated.Entity()->DefinitionId();
    simType = EntityTypeNamingHelper::TypeToString(simulated.Entity()->Type()).value_or("");
}

// The game must have a simulation, which is dereferenced without a test. The entity is destroyed
// by the record's target, not by the object's own identity, so the two are expected to agree.
void PersistedSimulatedAction::RemoveFromWorldAndPay(Game& game, Simulated& object,
                                                     const RewardPtr& reward) {
    Simulation& simulation = *game.simulation;
    // Held while the world lets go of it.
    const std::shared_ptr<Simulated> keep = object.shared_from_this();
    // The footprint is lifted while the object is still part of the simulation.
    object.SetFootprint(&simulation, false);
    simulation.RemoveSimulated(object);
    if (game.entities) game.entities->Destroy(target);
    // The reward is dated with the record time, as in RemoveSavedEntryAndPay, so replay and save
    // use the same moment.
    if (reward) game.ApplyReward(reward, GetTime(), true);
    // A claim that dropped nothing leaves no pickup to wait for.
    if (dropID) AddPickup(simulation);
    // The object may have left its last other owner by now; keep is what makes this call possible.
    keep->ClearPendingCommands();
}

// Without an entry the farm list is not even loaded, so it may be missing in that case; the reward
// and pickup are still saved.
void PersistedSimulatedAction::RemoveSavedEntryAndPay(const DictPtr& gameState,
                                                      std::string_view list, const DictPtr& entry,
                                                      const RewardPtr& reward) {
    if (entry)
        MVUtils::LoadList(MVUtils::LoadDict(gameState, "farm"), list, ListKind::Any)
            ->Remove(Value(entry));
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    if (dropID) AddPickupToGameState(gameState);
}

TriggerPtr PersistedSimulatedAction::CreateTrigger(const DictPtr& data) {
    const Value& object = data->Get(SIMULATED);
    std::shared_ptr<Simulated> simulated = object.AsObject<Simulated>();
    if (!simulated) throw NullReferenceException("No world object under \"simulated\"");
    // The copy must come before the trigger is built, because AddMoreDataToTrigger reads the
    // copied fields.
    TakeObjectData(*simulated);
    return triggerable.BuildTrigger(
        TriggerTypeName(), [this](DictPtr& more) { AddMoreDataToTrigger(more); }, std::nullopt,
        std::nullopt);
}

// Takes no fresh copy of the object. CreateTrigger, AddDropData or DropTargetDataFromDict has to
// fill the fields first, otherwise the trigger carries the null identity, did 0 and an empty type.
TriggerPtr PersistedSimulatedAction::CreateTriggerOfType(const std::string& type) {
    return triggerable.BuildTrigger(
        type, [this](DictPtr& more) { AddMoreDataToTrigger(more); }, target, dropID);
}

void PersistedSimulatedAction::AddMoreDataToTrigger(DictPtr& data) {
    data->Set("simulated_guid", Value::FromObject(std::make_shared<Identity>(entityId)));
    data->Set("simulated_id", definitionId);
    data->Set("simulated_type", simType);
}

// Passing no drop identity clears one set earlier, and the claim helpers then register no pickup.
void PersistedSimulatedAction::AddDropData(const Simulated& simulated,
                                           std::optional<Identity> dropIdentity) {
    TakeObjectData(simulated);
    dropID = std::move(dropIdentity);
}

// Does nothing unless the world has both a drop manager and a pickup trigger service.
void PersistedSimulatedAction::AddPickup(Simulation& simulation) {
    ItemDropManager* drops = simulation.DropManager();
    PickupTriggerService* triggers =
        simulation.services ? simulation.services->pickupTriggers.get() : nullptr;
    if (drops && triggers) {
        TriggerPtr trigger = CreateTriggerOfType(triggerType);
        triggers->AddPickupTrigger(*drops, std::static_pointer_cast<Trigger>(trigger)->ToDict());
    }
}

// Saves a trigger built the same way as the one AddPickup hands over, under the pickup type given
// at construction.
void PersistedSimulatedAction::AddPickupToGameState(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    TriggerPtr trigger = CreateTriggerOfType(triggerType);
    MVUtils::GetOrCreateList(farm, "drop_pickups", ListKind::Any)
        ->Add(std::static_pointer_cast<Trigger>(trigger)->ToDict());
}

void PersistedSimulatedAction::DropTargetDataToDict(const DictPtr& data) const {
    data->Set("entityId", entityId.Describe());
    data->Set("definitionId", definitionId);
    data->Set("simType", simType);
    if (dropID) data->Set("dropID", dropID->Describe());
}

void PersistedSimulatedAction::DropTargetDataFromDict(const DictPtr& data) {
    entityId = Identity(data->Get("entityId").AsString());
    data->Get("definitionId");  // required
    definitionId = MVUtils::LoadInt(data, "definitionId");
    simType = data->Get("simType").AsString();
    // An absent or null drop id leaves dropID as it was, which is none on a newly made record.
    if (const Value* drop = data->Find("dropID"); drop && !drop->IsNull())
        dropID = Identity(drop->AsString());
}

}  // namespace town
