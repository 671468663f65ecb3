// What the four task records share: the task read from and written as "task_invariable", and
// their readers in the record registry.
#pragma once

#include <memory>

#include "economy/tasks/Task.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

class Game;
class Simulated;

class TaskRecords {
  public:
    static constexpr const char* TASK_INVARIABLE = "task_invariable";

    // Gives the task records' codes their readers; called once at start-up.
    static void Register();
    // The task of a record's required "task_invariable", made without a game from the saved
    // keys alone.
    static TaskPtr TaskOf(const DictPtr& data);
    // farm "tasks_v2"; null when absent.
    static ListPtr SavedTasks(const DictPtr& gameState);
    // The index of the first saved task of the did; -1 when none (or no list).
    static int FindSavedTask(const ListPtr& tasks, int32_t did);
    // The running session's game; null when none runs.
    static Game* RunningGame();
    // The building world object of that did in the running game's world; null when none.
    static Simulated* FindBuilding(int32_t did);
};

}  // namespace town
