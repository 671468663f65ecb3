/*
 * Keeps the clock of one running task and converts it to and from its saved dictionary. Both
 * constructors look up the definition through the game's task manager, one overlaying saved keys
 * on it and the other sharing it as it is. Every time query goes through HeldCompleteTime, so a
 * walk to the target delays completion in all of them alike.
 */
#include "economy/tasks/Task.h"

#include <algorithm>
#include <limits>

#include "content/ResourceManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

namespace {

// Saved times are sums of outside numbers: they stop at the largest time instead of wrapping.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    // Compares against the room left above a, since a + b itself could wrap before it was tested.
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

}  // namespace

Task::Task(Game* pGame, const DictPtr& pInvariableData, bool bIgnoreNullTaskData)
    : m_nDID(MVUtils::LoadInt(pInvariableData, TaskData::sDID)),
      m_ulStartTime(MVUtils::LoadUlong(pInvariableData, sSTART_TIME, 0)),
      m_ulCompleteTime(MVUtils::LoadUlong(pInvariableData, sCOMPLETE_TIME, 0)) {
    if (std::optional<std::string> target = MVUtils::TryLoadString(pInvariableData, sTARGET_ID))
        m_pTargetIdentity = Identity(*target);
    TaskDataPtr definition =
        pGame && pGame->taskManager ? pGame->taskManager->GetTaskData(m_nDID, false) : nullptr;
    // A description of its own is built here, so the saved keys of this task never reach the
    // shared definition.
    if (definition)
        m_pTaskData = std::make_shared<TaskData>(definition->ToDict(), pInvariableData);
    else if (bIgnoreNullTaskData)
        m_pTaskData = std::make_shared<TaskData>(nullptr, pInvariableData);
}

Task::Task(Game* pGame, int32_t nDID, uint64_t ulStartTime, std::optional<Identity> pTargetIdentity)
    : m_nDID(nDID), m_pTargetIdentity(std::move(pTargetIdentity)), m_ulStartTime(ulStartTime) {
    if (pGame && pGame->taskManager) m_pTaskData = pGame->taskManager->GetTaskData(nDID, false);
    const int32_t duration = m_pTaskData ? m_pTaskData->m_nDuration() : 0;
    // A negative duration becomes 0 before the cast; as an unsigned number it would be huge and
    // push completion to the largest time.
    m_ulCompleteTime = SaturatingAdd(ulStartTime, static_cast<uint64_t>(std::max(duration, 0)));
}

uint64_t Task::HeldCompleteTime(uint64_t now) const {
    // With start 100, completion 160 and a walk begun at 110, at 130 the hold is 20 and completion
    // moves to 180. The time left is 50, the same as at 110. The comparison with now also keeps
    // the unsigned subtraction from wrapping.
    const uint64_t hold =
        m_bMovingToTarget && m_ulMovingTimeStart > m_ulStartTime && now > m_ulMovingTimeStart
            ? now - m_ulMovingTimeStart
            : 0;
    return SaturatingAdd(m_ulCompleteTime, hold);
}

uint64_t Task::GetTimeLeft() const { return GetTimeLeft(MVUtils::EpochTime()); }

uint64_t Task::GetTimeLeft(uint64_t now) const {
    const uint64_t complete = HeldCompleteTime(now);
    return complete > now ? complete - now : 0;
}

float Task::GetTimeLeftPercentage() const { return GetTimeLeftPercentage(MVUtils::EpochTime()); }

float Task::GetTimeLeftPercentage(uint64_t now) const {
    const uint64_t complete = HeldCompleteTime(now);
    // Rules out a zero span and an unsigned wrap before the division below.
    if (complete <= m_ulStartTime) return 1.0f;
    const double span = static_cast<double>(complete - m_ulStartTime);
    const double done = 1.0 - static_cast<double>(GetTimeLeft(now)) / span;
    // Start 100, completion 160 and now 115 leave 45 of 60, so 0.25 is done. At 90, before the
    // start, 70 are left and the negative share is clamped to 0.
    return std::clamp(static_cast<float>(done), 0.0f, 1.0f);
}

CostPtr Task::RushCostNow() const { return ResourceManager::CalculateTaskRushCost(GetTimeLeft()); }

DictPtr Task::GetInvariableData() const {
    DictPtr data = m_pTaskData ? m_pTaskData->GetInvariableData() : Dictionary::Create();
    // Without a description the did is the one invariable key still known, and it must be saved
    // for the task to be found again.
    if (!m_pTaskData) data->Set(TaskData::sDID, m_nDID);
    data->Set(sSTART_TIME, m_ulStartTime);
    data->Set(sCOMPLETE_TIME, m_ulCompleteTime);
    if (m_pTargetIdentity) data->Set(sTARGET_ID, m_pTargetIdentity->Describe());
    return data;
}

void Task::UpdateModifiableData(uint64_t ulStartTime, uint64_t ulCompleteTime) {
    m_ulStartTime = ulStartTime;
    m_ulCompleteTime = ulCompleteTime;
}

void Task::UpdateModifiableDataForDict(const DictPtr& pData, const Task& pTask) {
    pData->Set(sSTART_TIME, pTask.m_ulStartTime);
    pData->Set(sCOMPLETE_TIME, pTask.m_ulCompleteTime);
}

}  // namespace town
