// One running task of a resident: its description, target and times, with the walking hold.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "economy/tasks/TaskData.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Game;

class Task {
  public:
    static constexpr const char* sSTART_TIME = "start_time";
    static constexpr const char* sCOMPLETE_TIME = "complete_time";
    static constexpr const char* sTARGET_ID = "target_id";

    // From a saved entry of "tasks_v2" (or a recorded action's "task_invariable"). With a game
    // and a definition of its did the saved invariable keys go over the definition; without
    // either the saved entry alone makes the description when bIgnoreNullTaskData, else there
    // is none.
    Task(Game* pGame, const DictPtr& pInvariableData, bool bIgnoreNullTaskData);
    // A new task of the definition (shared, not copied), complete its duration after the start.
    Task(Game* pGame, int32_t nDID, uint64_t ulStartTime, std::optional<Identity> pTargetIdentity);

    // The task's did: its description's, else the saved one.
    int32_t m_nDID = -1;
    TaskDataPtr m_pTaskData;
    std::optional<Identity> m_pTargetIdentity;
    uint64_t m_ulStartTime = 0;
    uint64_t m_ulCompleteTime = 0;
    // When the resident began walking to the target; 0 while not walking.
    uint64_t m_ulMovingTimeStart = 0;
    // The resident walks to the target; the clock is held meanwhile.
    bool m_bMovingToTarget = false;
    bool m_bAtTarget = false;
    // The display state the target returns to once an activate task leaves it.
    std::optional<std::string> m_sTargetPrevDisplayState;

    // Seconds until complete; 0 when due. The walk holds the value it had when it began.
    uint64_t GetTimeLeft() const;
    uint64_t GetTimeLeft(uint64_t now) const;
    // The share done, 0 to 1; a span of no length is done (1).
    float GetTimeLeftPercentage() const;
    float GetTimeLeftPercentage(uint64_t now) const;
    // The premium cost of finishing now.
    CostPtr RushCostNow() const;
    // The saved form: the invariable keys, both times and, with a target, its identity text.
    DictPtr GetInvariableData() const;
    void UpdateModifiableData(uint64_t ulStartTime, uint64_t ulCompleteTime);
    // Writes the task's two times into its saved form.
    static void UpdateModifiableDataForDict(const DictPtr& pData, const Task& pTask);

  private:
    // The completion time moved later by the walk so far (saturating).
    uint64_t HeldCompleteTime(uint64_t now) const;
};

using TaskPtr = std::shared_ptr<Task>;

}  // namespace town
