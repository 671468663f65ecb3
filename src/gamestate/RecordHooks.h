// What the records ask of the economy managers, which sit above the game state: each step is
// installed at start-up by session/LayerHooks.cpp (calling one before that is a
// std::bad_function_call).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class CommunityEventManager;
class CostumeManager;
class CraftingManager;
class Game;
class ItemDropManager;
class RewardCap;
class Simulated;
class Simulation;

class RecordHooks {
  public:
    // How a replayed record puts a resident into the world (the resident loader's arguments).
    struct ResidentLoad {
        Identity residence;
        std::optional<uint64_t> wishExpiresAt;
        std::optional<int32_t> hungerId;
        std::optional<int32_t> prevHungerId;
        uint64_t nextHungerTime = 0;
        std::optional<uint64_t> fullnessLength;
    };

    // --- The world-object behaviours (beside this layer) -------------------------------------
    // Puts a saved building into the world at a world point, mirrored or not, at utcNow.
    static inline std::function<std::shared_ptr<Simulated>(
        const EntityPtr& building, Simulation& simulation, const platform::Vector2& position,
        bool flip, uint64_t utcNow)>
        LoadBuilding;
    // Puts a resident into the world; null when it does not load.
    static inline std::function<Simulated*(const EntityPtr& resident, const ResidentLoad& load,
                                           Simulation& simulation, uint64_t utcNow)>
        LoadResident;
    // Wraps a building of the ANNEX kind as an annex.
    static inline std::function<void(Simulated& building, Simulation& simulation)> ExtendAnnex;
    // Moves the building's worker onto its point of interest.
    static inline std::function<void(Simulated& building, Simulation& simulation)>
        AdjustWorkerPosition;
    // Appends a farm "units" entry for a resident of a building.
    static inline std::function<void(const DictPtr& gameState, const Identity& resident,
                                     int32_t residentDid, const Identity& residence,
                                     uint64_t hungryAt)>
        AddResidentToGameState;
    // Removes every farm "units" entry living in the building.
    static inline std::function<void(const DictPtr& gameState, const std::string& buildingId)>
        RemoveResidentsFromGameState;
    // Takes a resident leaving the world off the crowd manager's lists (and its home).
    static inline std::function<void(Simulated& resident, Simulated* building)>
        RemoveResidentFromSwarm;

    // The game of the running session (the driver's); null when none runs.
    static inline std::function<Game*()> RunningGame;

    // Refreshes the terrain's for-sale signs with the camera's standard billboard rule.
    static inline std::function<void(Game& game)> UpdateRealtySigns;

    // --- The economy managers ----------------------------------------------------------------
    // A new building's number of crafting slots (-1: the did has no slot table).
    static inline std::function<int32_t(CraftingManager&, int32_t buildingDid)> InitialSlots;
    // The craft of (building, slot) becomes ready now; nothing when there is none.
    static inline std::function<void(CraftingManager&, const Identity& building, int32_t slot)>
        RushCraftInstance;
    // A vendor's restock time; false for an object that does not vend.
    static inline std::function<bool(Simulated& vendor, uint64_t restockTime)> SetRestockTime;
    // Sets the resident's costume did and dresses it; false (nothing changed) for a costume the
    // manager does not know.
    static inline std::function<bool(CostumeManager&, Simulated& resident, int32_t costumeDid)>
        DressInCostume;
    static inline std::function<void(ItemDropManager&, const DictPtr& trigger)> AddPickupTrigger;
    static inline std::function<void(ItemDropManager&, const Identity& dropId)> RemovePickupTrigger;
    // Takes the drop's pickup trigger out of farm "drop_pickups".
    static inline std::function<void(const Identity& dropId, const DictPtr& gameState)>
        RemovePickupTriggerFromGameState;
    static inline std::function<void(RewardCap&, int32_t jelly, int32_t recipes,
                                     uint64_t expiration)>
        ResetRewardCap;
    // A quest completed: the community events may show their banner at once.
    static inline std::function<void(CommunityEventManager&, uint32_t questId)> QuestComplete;
};

}  // namespace town
