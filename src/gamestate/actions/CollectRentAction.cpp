/*
 * Records a rent collection, pays its reward and starts the building's next rent period. A record
 * made from a building learns the period at construction and gets its ready time when AddEnvelope
 * supplies the record's time, so the envelope must be added before the record is saved or
 * confirmed. Apply works out the live ready time itself, while Confirm writes the stored one.
 */
#include "gamestate/actions/CollectRentAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "economy/rewards/RewardStateService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

// Leaves the ready time unset for AddEnvelope to fill. A building without periodic production
// leaves the period unset as well.
CollectRentAction::CollectRentAction(const Simulated& building, RewardPtr reward)
    : CollectRentAction(building.Id(), std::move(reward), INVALID_ULONG) {
    if (building.HasEntity<PeriodicProductionDecorator>())
        rentPeriod = building.GetEntity<PeriodicProductionDecorator>()->RentProductionTime();
}

// Reuses the form above, so the period is known too; the ready time given here then keeps
// AddEnvelope from stamping another.
CollectRentAction::CollectRentAction(const Simulated& building, RewardPtr reward,
                                     uint64_t rentReadyTime)
    : CollectRentAction(building, std::move(reward)) {
    this->rentReadyTime = rentReadyTime;
}

CollectRentAction::CollectRentAction(Identity target, RewardPtr reward, uint64_t rentReadyTime)
    : PersistedSimulatedAction(TYPE, std::move(target), PICKUP_TRIGGERTYPE),
      reward(std::move(reward)),
      rentReadyTime(rentReadyTime) {}

std::shared_ptr<CollectRentAction> CollectRentAction::FromDict(const DictPtr& data) {
    // A missing ready time loads as 0, which is not the unset mark, so AddEnvelope would not
    // replace it.
    auto record = std::make_shared<CollectRentAction>(
        RecordFields::TargetOf(data), Reward::FromObject(data->Get("reward")),
        MVUtils::TryLoadUlong(data, "rentReadyTime", 0).value_or(0));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr CollectRentAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("reward", Reward::RewardToDict(reward));
    data->Set("rentReadyTime", rentReadyTime);
    DropTargetDataToDict(data);
    return data;
}

void CollectRentAction::AddEnvelope(uint64_t time, std::optional<std::string> tag) {
    PersistedSimulatedAction::AddEnvelope(time, std::move(tag));
    // Both tests compare with the unset mark, so a given time is kept and an unknown period is
    // never added. An envelope at 1000 with a period of 300 gives 1300.
    if (rentReadyTime == INVALID_ULONG && rentPeriod != INVALID_ULONG)
        rentReadyTime = time + rentPeriod;
}

void CollectRentAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
}

void CollectRentAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (building) {
        Simulation& simulation = *game.simulation;
        // Clears what was queued for the building, both on it and in the router, so that a
        // completion left from the old period cannot end the new one.
        building->ClearPendingCommands();
        simulation.Router().CancelMatching(Command::TYPE::COMPLETE, target, target, nullptr);
        if (building->HasEntity<PeriodicProductionDecorator>()) {
            auto production = building->GetEntity<PeriodicProductionDecorator>();
            // Counts from the record's time, not from the replay's. With a record at 1000 and a
            // period of 300, a replay at 1200 enters "producing" and one at 1300 enters
            // "produced".
            const uint64_t ready = GetTime() + production->RentProductionTime();
            production->SetProductReadyTime(ready);
            const char* state = utcNow < ready ? "producing" : "produced";
            building->EnterInitialState(EntityManager::BuildingActions->at(state).get(),
                                        simulation);
        }
        if (reward) game.ApplyReward(reward, GetTime(), true);
        if (dropID) AddPickup(simulation);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CollectRentAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = RecordFields::SavedBuilding(gameState, target))
        entry->Set("rent_ready_time", rentReadyTime);
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    // A collection that dropped nothing leaves no pickup to wait for.
    if (dropID) AddPickupToGameState(gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
