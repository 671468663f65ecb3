// The building behaviour: the shared building state objects and the operations that load a saved
// building, place its worker and bring its residents into the world and the saved game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/Entity.h"

namespace town {

// A static class: every building shares one object of each state; the state table
// (BuildingStateSetup) maps the state names onto them.
class Simulated::Building {
  public:
    Building() = delete;

    // The building's variable holding the Identity of the worker that builds or upgrades it.
    static constexpr const char* WORKER = "employee";
    // The log filter of building lines.
    static constexpr int32_t LOG_FILTER = 512;

    // The residents an activation brings in; none where a state has no list at all.
    using ResidentList = std::optional<std::vector<Simulated*>>;

    // Construction (BuildingConstructionStates.h).
    class PlacingAction;
    class PrimeErectingState;
    class ErectingState;
    class RushingBuildState;
    // Routing (BuildingReflectingState.h).
    class ReflectingState;
    // Activation and the active state (BuildingActivationStates.h).
    class InactiveState;
    class ActivatingBase;
    class ActivatingState;
    class ActiveState;
    // Rent (BuildingRentStates.h).
    class ProducingState;
    class ProducedState;
    class RushingProductState;
    // Crafting (BuildingCraftingStates.h).
    class RequestingInterfaceState;
    class CraftingState;
    class CraftCyclingState;
    class CraftingCollectState;
    class CraftedState;
    class RushingCraftState;
    // Task feed (BuildingTaskFeedStates.h).
    class TaskFeedState;
    class TaskFeedCollectingState;
    // The return from the inventory (BuildingReplacingStates.h).
    class ReplacingState;
    class ReactivatingState;
    // Upgrades (BuildingUpgradingState.h).
    class UpgradingState;
    // The variants of a visited friend's town (BuildingVisitStates.h).
    class PrimeErectingStateFriend;
    class FriendsParkInactiveState;

    // The shared state objects, one each for the whole program.
    static const std::shared_ptr<PlacingAction> Placing;
    static const std::shared_ptr<ErectingState> Erecting;
    static const std::shared_ptr<RushingBuildState> RushingBuild;
    static const std::shared_ptr<PrimeErectingState> PrimeErecting;
    static const std::shared_ptr<PrimeErectingStateFriend> PrimeErectingFriend;
    static const std::shared_ptr<InactiveState> Inactive;
    static const std::shared_ptr<FriendsParkInactiveState> FriendParkInactive;
    static const std::shared_ptr<ActivatingState> Activating;
    static const std::shared_ptr<ActiveState> Active;
    static const std::shared_ptr<RequestingInterfaceState> RequestingInterface;
    static const std::shared_ptr<ReflectingState> Reflecting;
    static const std::shared_ptr<ProducingState> Producing;
    static const std::shared_ptr<ProducedState> Produced;
    static const std::shared_ptr<RushingProductState> RushingProduct;
    static const std::shared_ptr<CraftingState> Crafting;
    static const std::shared_ptr<CraftCyclingState> CraftCycling;
    static const std::shared_ptr<CraftingCollectState> CraftingCollect;
    static const std::shared_ptr<CraftedState> Crafted;
    static const std::shared_ptr<RushingCraftState> RushingCraft;
    static const std::shared_ptr<ReplacingState> Replacing;
    static const std::shared_ptr<ReactivatingState> Reactivating;
    static const std::shared_ptr<TaskFeedState> TaskFeed;
    static const std::shared_ptr<TaskFeedCollectingState> TaskFeedCollecting;
    static const std::shared_ptr<UpgradingState> Upgrading;

    // Puts a saved building into the world at position (a world point) in "prime_erecting"
    // (never activated), "upgrading" (an upgrade still running at MVUtils::EpochTime) or
    // "reflecting"; a building under construction or upgrade without a stored worker gets a new
    // one. utcNow (UTC epoch seconds) times the worker's commands. An annex (the annex machine)
    // takes its own table's "erecting" for "prime_erecting" and never "upgrading".
    static std::shared_ptr<Simulated> Load(const EntityPtr& buildingEntity, Simulation& simulation,
                                           const platform::Vector2& position, bool flip,
                                           uint64_t utcNow);
    // The resident of residentDid brought into the world at the building's point of interest:
    // the stored one when existingResidentInstance names it, else a new entity. Null when the
    // did has no value, the resident is disabled, a new resident's did is already in the world,
    // or the resident does not load.
    static Simulated* TryAddResident(Simulation& simulation, Simulated& building,
                                     std::optional<int32_t> residentDid,
                                     const std::optional<Identity>& existingResidentInstance);
    // The world objects living in the building, in registry order; empty when it houses none.
    static std::vector<Simulated*> FindResidents(Simulation& simulation, Simulated& building);
    // Puts the building's worker (variable "employee") onto the building's point of interest;
    // nothing without one in the world.
    static void AdjustWorkerPosition(Simulated& building, Simulation& simulation);
    // Appends the saved resident entry to farm.units of the game-state dictionary (FarmUnits).
    static void AddResidentToGameState(const DictPtr& gameState, const Identity& residentId,
                                       int32_t residentDid, const Identity& residenceId,
                                       uint64_t residentHungryTime);
    // Removes from farm.units every entry whose "residence" is buildingId.
    static void RemoveResidentsFromGameState(const DictPtr& gameState,
                                             const std::string& buildingId);

    // Shows the display state of a task standing at the building (which returns to state once
    // the task leaves), else the state itself.
    static void ShowWithTask(Simulation& simulation, Simulated& building, const std::string& state);
    // The worker stored in the building's variable "employee"; none unless it is an Identity.
    static std::optional<Identity> Employee(const Simulated& building);
};

}  // namespace town
