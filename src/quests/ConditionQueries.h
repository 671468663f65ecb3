// What conditions ask of the economy managers and the dialog queue, which sit beside or above
// the quest layer: the composition root installs these at start-up (InstallLayerHooks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace town {

class Game;
class IMatcher;

struct ConditionQueries {
    // The name of the task definition with the did; none when the task manager has none.
    static inline std::function<std::optional<std::string>(Game&, int32_t)> TaskName;
    // Seconds left of the active task with the did; none when no such task is active.
    static inline std::function<std::optional<uint64_t>(Game&, int32_t)> ActiveTaskTimeLeft;
    // The active tasks of a world object of the did, those whose time is up included.
    static inline std::function<size_t(Game&, int32_t)> ActiveTaskCountForSimulated;
    // The name key of the costume with the did; none when unknown.
    static inline std::function<std::optional<std::string>(Game&, int32_t)> CostumeName;
    static inline std::function<bool(Game&, int32_t)> IsRecipeUnlocked;
    // The dialog queue's matcher of one closed dialog sequence.
    static inline std::function<std::unique_ptr<IMatcher>(uint32_t)> DialogMatcher;
};

}  // namespace town
