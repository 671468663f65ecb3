// The records a building or a debris writes as it is placed, built, rented, upgraded, moved and
// cleared: the world behaviours ask, the game state's recorded actions answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamestate/Identity.h"

namespace town {

class Cost;
class PersistedSimulatedAction;
class Reward;
class Simulated;
class Simulation;
using CostPtr = std::shared_ptr<Cost>;
using RewardPtr = std::shared_ptr<Reward>;

// Service: a world's Simulation::services->buildingRecords. Without the service (a bare world)
// nothing is recorded. A record goes to the world's change callback; a world without one
// records nothing, and a drop's pickup is registered only when there is a drop.
class BuildingRecordService {
  public:
    using RecordPtr = std::shared_ptr<PersistedSimulatedAction>;
    // The residents that came with a building; none: no list.
    using ResidentList = std::optional<std::vector<Simulated*>>;

    virtual ~BuildingRecordService() = default;

    // The new-building and rush-build records of a building, for the caller to submit.
    virtual RecordPtr NewBuildingRecord(Simulated& building, const CostPtr& cost) = 0;
    virtual RecordPtr RushBuildRecord(Simulated& building, const CostPtr& cost,
                                      uint64_t readyTime) = 0;

    // Records "cb" for the opened building with its drop and registers its pickup.
    virtual void RecordCompleteBuilding(Simulation& world, Simulated& building,
                                        const ResidentList& residents, const RewardPtr& reward,
                                        const std::optional<Identity>& dropId) = 0;
    // Records "cr" with the next rent ready time and the drop, and registers its pickup.
    virtual void RecordCollectRent(Simulation& world, Simulated& building, const RewardPtr& reward,
                                   uint64_t rentReadyTime,
                                   const std::optional<Identity>& dropId) = 0;
    // Records "cu" for the building's finished upgrade with its reward (none when nothing was
    // drawn) and the drop, and registers its pickup.
    virtual void RecordUpgradeComplete(Simulation& world, Simulated& building,
                                       const RewardPtr& reward,
                                       const std::optional<Identity>& dropId) = 0;
    // A rushed upgrade reaches the saved game at once: the cost is paid when the player can,
    // and under the game-state lock the building's entry loses "upgrade_finish_time", gets
    // "upgrade_level" = level and the spend, then "game.json" is saved.
    virtual void SaveUpgradeRush(Simulation& world, Simulated& building, const CostPtr& cost,
                                 int32_t level) = 0;
    // Records "m" for a building back from the inventory with the residents that came.
    virtual void RecordMove(Simulation& world, Simulated& building,
                            const ResidentList& residents) = 0;
    // Records "cmb" for a resident's match bonus paid out at the building, with the building's
    // drop data and the drop, and registers its pickup.
    virtual void RecordBuildingMatchBonus(Simulation& world, Simulated& resident,
                                          Simulated& building, const RewardPtr& bonus,
                                          const std::optional<Identity>& dropId) = 0;
    // Records "rr" for a rushed rent period.
    virtual void RecordRushRent(Simulation& world, Simulated& building, const CostPtr& cost,
                                uint64_t rentReadyTime) = 0;
    // Records "dc" for the collected debris with its drop and registers its pickup; a null
    // reward when nothing dropped.
    virtual void RecordCompleteDebris(Simulation& world, Simulated& debris, const RewardPtr& reward,
                                      const std::optional<Identity>& dropId) = 0;
    // Records "rd" for a rushed clearing.
    virtual void RecordRushDebris(Simulation& world, Simulated& debris, const CostPtr& cost,
                                  uint64_t readyTime) = 0;
};

}  // namespace town
