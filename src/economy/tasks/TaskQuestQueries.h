// What the task manager asks of the quest manager, which sits beside the economy layer: the
// composition root installs these at start-up (InstallLayerHooks).
#pragma once

#include <cstdint>
#include <functional>

namespace town {

class Game;

struct TaskQuestQueries {
    // Unset: no quest is active or completed.
    static inline std::function<bool(Game&, int32_t)> IsQuestActive;
    static inline std::function<bool(Game&, int32_t)> IsQuestCompleted;
};

}  // namespace town
