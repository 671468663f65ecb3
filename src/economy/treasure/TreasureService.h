// What becomes of a treasure chest that is dug up and claimed: the chest's states ask, the
// economy (its spawner, the records and the reports) answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamestate/Identity.h"

namespace town {

class Reward;
class Simulated;
class Simulation;

// Service: a world's Simulation::services->treasure. Without the service (a bare world) nothing
// is recorded, told or tallied.
class TreasureService {
  public:
    virtual ~TreasureService() = default;

    // Records "tu" for the chest that starts uncovering.
    virtual void RecordUncover(Simulation& simulation, Simulated& chest,
                               uint64_t completionTime) = 0;
    // A claimed chest at home: its spawner is told, then "tc" is recorded with the reward (empty
    // when the roll gave none) and the drop, and its pickup registered.
    virtual void Collected(Simulation& simulation, Simulated& chest,
                           const std::shared_ptr<Reward>& reward,
                           const std::optional<Identity>& dropId) = 0;
    // A claimed chest in a friend's town: the reward tallied in the player's backend data.
    virtual void CollectedInFriendTown(Simulation& simulation, Simulated& chest,
                                       const std::shared_ptr<Reward>& reward) = 0;
};

}  // namespace town
