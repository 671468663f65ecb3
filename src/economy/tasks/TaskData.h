// One task definition of the task sheets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town {

// So far the definition's did and name; its kinds, times and rewards come with task definitions.
class TaskData {
  public:
    int32_t m_nDID = -1;
    std::string m_sName;
};

using TaskDataPtr = std::shared_ptr<TaskData>;

}  // namespace town
