// The building record service answered by the game state's recorded actions.
#pragma once

#include "gamestate/BuildingRecordService.h"

namespace town {

// Has no fields, so one instance can serve several worlds: the Simulation comes in with each call
// that submits or saves something.
class GameBuildingRecords : public BuildingRecordService {
  public:
    // This and RushBuildRecord return a record that has not been submitted; the caller has to pass
    // it on for it to take effect.
    RecordPtr NewBuildingRecord(Simulated& building, const CostPtr& cost) override;
    RecordPtr RushBuildRecord(Simulated& building, const CostPtr& cost,
                              uint64_t readyTime) override;
    // An empty dropId, here and in the other methods that take one, means that no pickup is
    // registered; the record is submitted all the same.
    void RecordCompleteBuilding(Simulation& world, Simulated& building,
                                const ResidentList& residents, const RewardPtr& reward,
                                const std::optional<Identity>& dropId) override;
    // rentReadyTime goes into the record only while the action file is off.
    void RecordCollectRent(Simulation& world, Simulated& building, const RewardPtr& reward,
                           uint64_t rentReadyTime, const std::optional<Identity>& dropId) override;
    void RecordUpgradeComplete(Simulation& world, Simulated& building, const RewardPtr& reward,
                               const std::optional<Identity>& dropId) override;
    // Creates no record: it edits the saved building entry directly and does nothing when the
    // world has no game.
    void SaveUpgradeRush(Simulation& world, Simulated& building, const CostPtr& cost,
                         int32_t level) override;
    void RecordMove(Simulation& world, Simulated& building, const ResidentList& residents) override;
    void RecordBuildingMatchBonus(Simulation& world, Simulated& resident, Simulated& building,
                                  const RewardPtr& bonus,
                                  const std::optional<Identity>& dropId) override;
    void RecordRushRent(Simulation& world, Simulated& building, const CostPtr& cost,
                        uint64_t rentReadyTime) override;
    void RecordCompleteDebris(Simulation& world, Simulated& debris, const RewardPtr& reward,
                              const std::optional<Identity>& dropId) override;
    void RecordRushDebris(Simulation& world, Simulated& debris, const CostPtr& cost,
                          uint64_t readyTime) override;
};

}  // namespace town
