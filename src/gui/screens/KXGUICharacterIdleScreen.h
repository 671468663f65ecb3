// The idle resident window: the wish and a row per task the resident can do.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "economy/tasks/TaskData.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"

namespace town {

class Simulated;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICharacterIdleScreen : public KXGUIScrollableDialog {
  public:
    using Action = std::function<void()>;
    // Takes the index of the task chosen.
    using TaskAction = std::function<void(int32_t)>;

    void SetupDialogInfo(Simulated* simulated, Action feedWish, Action rushWish, TaskAction doTask,
                         Action watchAd);
    void CreateScrollRegionUI(const std::vector<TaskDataPtr>& tasks);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
