// The task service answered by a game's task manager.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "economy/tasks/TaskService.h"

namespace town {

// A forward declaration is enough because the class holds only a reference; the source file
// includes the full Game.
class Game;

// Binds the task service to one Game and keeps no state of its own, so answers follow the game's
// current task manager.
class GameTasks : public TaskService {
  public:
    explicit GameTasks(Game& game) : game_(game) {}

    // On success the active task remembers returnState as the state its target goes back to.
    std::optional<std::string> TaskDisplayState(const Identity& building,
                                                const std::string& returnState) override;
    bool HasActiveTasks(int32_t did, const std::optional<Identity>& id,
                        bool includeReadyToCollect) const override;
    std::vector<int32_t> MatchBonusSourcesForTarget(Simulation& world,
                                                    const Identity& building) const override;
    std::optional<std::string> TaskName(int32_t did) const override;
    // None means no active task, while 0 means one that is due.
    std::optional<uint64_t> ActiveTaskTimeLeft(int32_t did) const override;
    size_t ActiveTaskCountForSimulated(int32_t simulatedDid) const override;
    std::optional<int32_t> FirstActiveTaskType(int32_t did, const Identity& id) const override;
    bool InTask(Simulation& simulation, Simulated& resident) const override;

  private:
    // Not owned: the Game must outlive this object.
    Game& game_;
};

}  // namespace town
