// The treasure service answered by the chest's spawner, the treasure records, the friend tally
// and the analytics reports.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "economy/treasure/TreasureService.h"

namespace town {

class GameTreasure : public TreasureService {
  public:
    void RecordUncover(Simulation& simulation, Simulated& chest, uint64_t completionTime) override;
    void Collected(Simulation& simulation, Simulated& chest, const std::shared_ptr<Reward>& reward,
                   const std::optional<Identity>& dropId) override;
    void CollectedInFriendTown(Simulation& simulation, Simulated& chest,
                               const std::shared_ptr<Reward>& reward) override;
};

}  // namespace town
