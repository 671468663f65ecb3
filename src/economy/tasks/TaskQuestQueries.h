// What the task manager asks of the quest and micro-event managers, which sit beside the economy
// layer: the composition root installs these at start-up (InstallLayerHooks).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace town {

class Game;

struct TaskQuestQueries {
    // Unset: no quest is active or completed.
    static inline std::function<bool(Game&, int32_t)> IsQuestActive;
    static inline std::function<bool(Game&, int32_t)> IsQuestCompleted;

    // The running micro event of a did: whether it is active and whether it has completed.
    struct MicroEventStatus {
        bool active = false;
        bool completed = false;
    };
    // None when no micro event of that did runs (or the hook is unset).
    static inline std::function<std::optional<MicroEventStatus>(Game&, int32_t)> RunningMicroEvent;
};

}  // namespace town
