// The busy resident window: the task under way, the wish and their rushes.
#pragma once

#include <functional>

#include "economy/tasks/TaskData.h"
#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class Simulated;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICharacterBusyScreen : public KXGUIScreen {
  public:
    using Action = std::function<void()>;

    void SetupDialogInfo(Simulated* simulated, const TaskDataPtr& task, Action feedWish,
                         Action rushWish, Action rushTask, Action watchWishAd, Action watchTaskAd);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
