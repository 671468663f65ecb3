/*
 * Turns what happens to buildings and debris (building, rent, upgrades, moves, clearing) into
 * action records and hands them to the world's game-state hook. Two methods just build a record
 * and return it; most of the others build one and submit it at once, through SubmitWithDrop where
 * a reward can leave a drop and through Submit otherwise. No state is kept between calls, so all
 * that a record needs comes in as arguments. A rushed upgrade takes another path: it has no record
 * and edits the saved game directly.
 */
#include "gamestate/GameBuildingRecords.h"

#include <memory>

#include "content/ResourceManager.h"
#include "gamestate/Game.h"
#include "gamestate/actions/CollectRentAction.h"
#include "gamestate/actions/CompleteBuildingAction.h"
#include "gamestate/actions/DebrisCompleteAction.h"
#include "gamestate/actions/GameResidentRecords.h"
#include "gamestate/actions/MoveAction.h"
#include "gamestate/actions/NewBuildingAction.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/RushBuildAction.h"
#include "gamestate/actions/RushDebrisAction.h"
#include "gamestate/actions/RushRentAction.h"
#include "gamestate/actions/UpgradeCompleteAction.h"
#include "services/sync/KXSettings.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Submits a record with drop data and registers its pickup when there is a drop.
template <class Record>
void SubmitWithDrop(Simulation& world, Simulated& target, const std::shared_ptr<Record>& record,
                    const std::optional<Identity>& dropId) {
    // A world without the hook skips the submission without an error. The pickup below does not
    // depend on it and is registered whenever there is a drop id.
    if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(target, record);
    if (dropId) record->AddPickup(world);
}

// For records without a drop. It takes the base type, so the callers' different action types
// convert on the way in and need no template.
void Submit(Simulation& world, Simulated& target,
            const std::shared_ptr<PersistedSimulatedAction>& record) {
    if (world.ModifyGameStateSimulated) world.ModifyGameStateSimulated(target, record);
}

}  // namespace

// Builds the record without submitting it, which is why no Simulation is passed in; handing it to
// the game state is left to the caller.
BuildingRecordService::RecordPtr GameBuildingRecords::NewBuildingRecord(Simulated& building,
                                                                        const CostPtr& cost) {
    return std::make_shared<NewBuildingAction>(building, cost);
}

// Not submitted here either. The record is made from the building's identity, the cost and the
// ready time, not from the object itself.
BuildingRecordService::RecordPtr GameBuildingRecords::RushBuildRecord(Simulated& building,
                                                                      const CostPtr& cost,
                                                                      uint64_t readyTime) {
    return std::make_shared<RushBuildAction>(building.Id(), cost, readyTime);
}

void GameBuildingRecords::RecordCompleteBuilding(Simulation& world, Simulated& building,
                                                 const ResidentList& residents,
                                                 const RewardPtr& reward,
                                                 const std::optional<Identity>& dropId) {
    auto record = std::make_shared<CompleteBuildingAction>(building, residents, reward);
    // The drop data goes in before the submission, so the hook receives a complete record. The
    // call is made without a drop too; a missing dropId skips just the pickup.
    record->AddDropData(building, dropId);
    SubmitWithDrop(world, building, record, dropId);
}

void GameBuildingRecords::RecordCollectRent(Simulation& world, Simulated& building,
                                            const RewardPtr& reward, uint64_t rentReadyTime,
                                            const std::optional<Identity>& dropId) {
    // With the action file off the record carries the running world's ready time.
    auto record = KXSettings::UseActionFile()
                      ? std::make_shared<CollectRentAction>(building, reward)
                      : std::make_shared<CollectRentAction>(building, reward, rentReadyTime);
    record->AddDropData(building, dropId);
    SubmitWithDrop(world, building, record, dropId);
}

// Keeps the order of the other rewards with a drop: build the record, add the drop data, submit,
// then register the pickup.
void GameBuildingRecords::RecordUpgradeComplete(Simulation& world, Simulated& building,
                                                const RewardPtr& reward,
                                                const std::optional<Identity>& dropId) {
    auto record = std::make_shared<UpgradeCompleteAction>(building, reward);
    record->AddDropData(building, dropId);
    SubmitWithDrop(world, building, record, dropId);
}

// Changes two copies of the player's resources, the live ones through Spend and the saved ones
// through ApplyCostToGameState. Both depend on the same flag, so they are charged together or not
// at all. A world without a game changes nothing.
void GameBuildingRecords::SaveUpgradeRush(Simulation& world, Simulated& building,
                                          const CostPtr& cost, int32_t level) {
    Game* game = world.game;
    if (!game) return;
    // Decided once, before Spend lowers the live amounts. With 15 held and a cost of 10, this is
    // true; asking again inside the change below would find 5 left, and the saved game would go
    // uncharged.
    const bool paid = cost && game->resourceManager && game->resourceManager->CanPay(cost);
    if (paid) game->resourceManager->Spend(cost, *game);
    const Identity id = building.Id();
    game->LockedGameStateChange([&](const DictPtr& gameState) {
        // A building with no entry in the saved game is passed over here without an error.
        if (DictPtr entry = RecordFields::SavedBuilding(gameState, id)) {
            // The finish time goes and the level comes in the same change of the saved game, so
            // the entry is not left with the new level beside the old finish time.
            entry->Remove("upgrade_finish_time");
            entry->Set("upgrade_level", level);
        }
        if (paid) ResourceManager::ApplyCostToGameState(cost, gameState);
    });
}

void GameBuildingRecords::RecordMove(Simulation& world, Simulated& building,
                                     const ResidentList& residents) {
    Submit(world, building, std::make_shared<MoveAction>(building, residents));
}

// The resident's own "cmb" record, with the drop data of the building the bonus dropped from.
void GameBuildingRecords::RecordBuildingMatchBonus(Simulation& world, Simulated& resident,
                                                   Simulated& building, const RewardPtr& bonus,
                                                   const std::optional<Identity>& dropId) {
    GameResidentRecords::CollectMatchBonus(world, resident, building, bonus, dropId);
}

// Needs the object for the submission alone; the record itself is built from the identity, the
// cost and the ready time.
void GameBuildingRecords::RecordRushRent(Simulation& world, Simulated& building,
                                         const CostPtr& cost, uint64_t rentReadyTime) {
    Submit(world, building, std::make_shared<RushRentAction>(building.Id(), cost, rentReadyTime));
}

// The record is built from the identity, but the object is still needed for the drop data and for
// the submission.
void GameBuildingRecords::RecordCompleteDebris(Simulation& world, Simulated& debris,
                                               const RewardPtr& reward,
                                               const std::optional<Identity>& dropId) {
    auto record = std::make_shared<DebrisCompleteAction>(debris.Id(), reward);
    record->AddDropData(debris, dropId);
    SubmitWithDrop(world, debris, record, dropId);
}

void GameBuildingRecords::RecordRushDebris(Simulation& world, Simulated& debris,
                                           const CostPtr& cost, uint64_t readyTime) {
    Submit(world, debris, std::make_shared<RushDebrisAction>(debris.Id(), cost, readyTime));
}

}  // namespace town
