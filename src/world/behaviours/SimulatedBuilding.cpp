#include "world/behaviours/SimulatedBuilding.h"

#include "world/behaviours/BuildingActivationStates.h"
#include "world/behaviours/BuildingConstructionStates.h"
#include "world/behaviours/BuildingLaterStates.h"
#include "world/behaviours/BuildingReflectingState.h"
#include "world/behaviours/BuildingRentStates.h"
#include "world/behaviours/BuildingVisitStates.h"

namespace town {

using Building = Simulated::Building;

// The states are made in this one file, so they exist before the first table is built.
const std::shared_ptr<Building::PlacingAction> Building::Placing =
    std::make_shared<PlacingAction>();
const std::shared_ptr<Building::ErectingState> Building::Erecting =
    std::make_shared<ErectingState>();
const std::shared_ptr<Building::RushingBuildState> Building::RushingBuild =
    std::make_shared<RushingBuildState>();
const std::shared_ptr<Building::PrimeErectingState> Building::PrimeErecting =
    std::make_shared<PrimeErectingState>();
const std::shared_ptr<Building::PrimeErectingStateFriend> Building::PrimeErectingFriend =
    std::make_shared<PrimeErectingStateFriend>();
const std::shared_ptr<Building::InactiveState> Building::Inactive =
    std::make_shared<InactiveState>();
const std::shared_ptr<Building::FriendsParkInactiveState> Building::FriendParkInactive =
    std::make_shared<FriendsParkInactiveState>();
const std::shared_ptr<Building::ActivatingState> Building::Activating =
    std::make_shared<ActivatingState>();
const std::shared_ptr<Building::ActiveState> Building::Active = std::make_shared<ActiveState>();
const std::shared_ptr<Building::RequestingInterfaceState> Building::RequestingInterface =
    std::make_shared<RequestingInterfaceState>();
const std::shared_ptr<Building::ReflectingState> Building::Reflecting =
    std::make_shared<ReflectingState>();
const std::shared_ptr<Building::ProducingState> Building::Producing =
    std::make_shared<ProducingState>();
const std::shared_ptr<Building::ProducedState> Building::Produced =
    std::make_shared<ProducedState>();
const std::shared_ptr<Building::RushingProductState> Building::RushingProduct =
    std::make_shared<RushingProductState>();
const std::shared_ptr<Building::CraftingState> Building::Crafting =
    std::make_shared<CraftingState>();
const std::shared_ptr<Building::CraftCyclingState> Building::CraftCycling =
    std::make_shared<CraftCyclingState>();
const std::shared_ptr<Building::CraftingCollectState> Building::CraftingCollect =
    std::make_shared<CraftingCollectState>();
const std::shared_ptr<Building::CraftedState> Building::Crafted = std::make_shared<CraftedState>();
const std::shared_ptr<Building::RushingCraftState> Building::RushingCraft =
    std::make_shared<RushingCraftState>();
const std::shared_ptr<Building::ReplacingState> Building::Replacing =
    std::make_shared<ReplacingState>();
const std::shared_ptr<Building::ReactivatingState> Building::Reactivating =
    std::make_shared<ReactivatingState>();
const std::shared_ptr<Building::TaskFeedState> Building::TaskFeed =
    std::make_shared<TaskFeedState>();
const std::shared_ptr<Building::TaskFeedCollectingState> Building::TaskFeedCollecting =
    std::make_shared<TaskFeedCollectingState>();
const std::shared_ptr<Building::UpgradingState> Building::Upgrading =
    std::make_shared<UpgradingState>();

std::optional<Identity> Building::Employee(const Simulated& building) {
    Value worker;
    if (!building.Variable().TryGetValue(WORKER, worker)) return std::nullopt;
    std::shared_ptr<Identity> id = worker.AsObject<Identity>();
    if (!id) return std::nullopt;
    return *id;
}

}  // namespace town
