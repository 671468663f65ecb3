// What the world behaviours ask of the game's tasks: the economy's task manager answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Identity.h"

namespace town {

class Simulation;

// Service: a world's Simulation::services->tasks. Without the service (a bare world) there is
// no task: no display state, no active task and no match-bonus source.
class TaskService {
  public:
    virtual ~TaskService() = default;

    // The display state of a task standing at the building, which then remembers returnState;
    // none when no such task shows one.
    virtual std::optional<std::string> TaskDisplayState(const Identity& building,
                                                        const std::string& returnState) = 0;
    // Whether an active task is there for the did (and identity, when given).
    virtual bool HasActiveTasks(int32_t did, const std::optional<Identity>& id,
                                bool includeReadyToCollect) const = 0;
    // The sources of a match bonus for the building in the world, in the task manager's order.
    virtual std::vector<int32_t> MatchBonusSourcesForTarget(Simulation& world,
                                                            const Identity& building) const = 0;
};

}  // namespace town
