// The resident tasks and their running instances.
#pragma once

namespace town {

// So far the empty task tables; the sheet "Tasks" is read once tasks are built.
class TaskManager {
  public:
    TaskManager() = default;
};

}  // namespace town
