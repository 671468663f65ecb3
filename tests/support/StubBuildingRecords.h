// The game state's building records with the placement and rush-build records a test makes
// itself; a maker left empty is the game state's own.
#pragma once

#include <cstdint>
#include <functional>

#include "gamestate/GameBuildingRecords.h"

namespace town::test {

class StubBuildingRecords : public GameBuildingRecords {
  public:
    std::function<RecordPtr(Simulated& building, const CostPtr& cost)> newBuilding;
    std::function<RecordPtr(Simulated& building, const CostPtr& cost, uint64_t readyTime)>
        rushBuild;

    RecordPtr NewBuildingRecord(Simulated& building, const CostPtr& cost) override {
        return newBuilding ? newBuilding(building, cost)
                           : GameBuildingRecords::NewBuildingRecord(building, cost);
    }
    RecordPtr RushBuildRecord(Simulated& building, const CostPtr& cost,
                              uint64_t readyTime) override {
        return rushBuild ? rushBuild(building, cost, readyTime)
                         : GameBuildingRecords::RushBuildRecord(building, cost, readyTime);
    }
};

}  // namespace town::test
