// One running task of a resident.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/tasks/TaskData.h"
#include "gamestate/Identity.h"

namespace town {

// So far its definition, target and times; the walk and stand states come with resident tasks.
class Task {
  public:
    int32_t m_nDID = -1;
    TaskDataPtr m_pTaskData;
    std::optional<Identity> m_pTargetIdentity;
    uint64_t m_ulStartTime = 0;
    uint64_t m_ulCompleteTime = 0;
    // The resident stands at its target.
    bool m_bAtTarget = false;
    // The display state the target returns to once the task leaves it.
    std::optional<std::string> m_sTargetPrevDisplayState;

    // Seconds until complete at now; 0 when done.
    uint64_t GetTimeLeft(uint64_t now) const {
        return m_ulCompleteTime > now ? m_ulCompleteTime - now : 0;
    }
};

using TaskPtr = std::shared_ptr<Task>;

}  // namespace town
