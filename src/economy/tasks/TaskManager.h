// The register of resident tasks: definitions, running tasks, who takes part and completions.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "economy/tasks/Task.h"
#include "gamestate/Identity.h"

namespace town {

class DatabaseManager;
class Game;
class Simulated;
class Simulation;

class TaskManager {
  public:
    // Whether a task can start now and, when not, every reason with the value that blocks.
    class TaskBlockedStatus {
      public:
        enum _eTaskBlockedType : uint64_t {
            eNone = 0,
            eNoTask = 1,
            eActive = 2,
            eSource = 4,
            eTarget = 8,
            ePartner = 16,
            eLevel = 32,
            eSourceCostume = 64,
            ePartnerCostume = 128,
            eMicroEvent = 256,
            eActiveQuest = 512,
            eRepeatable = 1024,
            eQuestUnlock = 2048,
            eQuestRelock = 4096,
        };

        // Sets the reason's bit; the first value given for a reason is kept.
        void AddBlock(_eTaskBlockedType eTaskBlockedType, int32_t nVar);
        bool IsBlockedBy(_eTaskBlockedType eTaskBlockedType) const {
            return (m_eTaskBlockedType & eTaskBlockedType) != 0;
        }

        uint64_t m_eTaskBlockedType = eNone;
        std::map<uint64_t, int32_t> m_pBlockVars;
    };

    enum class _eBlueprintTaskingState : int32_t {
        eNone = 0,
        eSource = 1,
        ePartner = 2,
        eTarget = 3,
        eNotInSim = 4,
        eNumTypes = 5
    };

    // No definitions.
    TaskManager() = default;
    // The definitions of the "Tasks" sheet; a sheet lacking a column gives none.
    explicit TaskManager(const DatabaseManager& database);

    // With the flag and the task running, the running task's own description; else the
    // definition; null for an unknown did.
    TaskDataPtr GetTaskData(int32_t nDID, bool bDefaultActiveTaskData) const;
    // The definitions of the resident in sheet order, running tasks in place of theirs with the
    // flag.
    std::vector<TaskDataPtr> GetTaskDatasForSource(int32_t nSourceDID,
                                                   bool bDefaultActiveTaskData) const;
    // In sheet order.
    const std::vector<TaskDataPtr>& Definitions() const { return m_pTaskDataList; }
    // Sorts stably by TaskData::CompareTo: equal orders keep their order.
    static void SortTaskDatas(std::vector<TaskDataPtr>& list);

    bool IsTaskActive(int32_t nDID) const { return m_pActiveTasks.count(nDID) > 0; }
    TaskPtr GetActiveTask(int32_t nTaskDID) const;
    bool IsTaskAvailable(Game& pGame, int32_t nDID, bool bDefaultActiveTaskData);
    // nOverwriteSourceCostumeDID: the costume picked on the character screen (-1: none), taken as
    // worn; pSimulated: the source's world object, used only when it has the source did.
    TaskBlockedStatus GetTaskBlockedStatus(Game& pGame, const TaskData* pTaskData,
                                           int32_t nOverwriteSourceCostumeDID,
                                           Simulated* pSimulated);
    // The level, partner, costume and target reasons as a display text; none without them.
    std::optional<std::string> GetTaskBlockedStatusString(Game& pGame, const TaskData* pTaskData,
                                                          int32_t nOverwriteSourceCostumeDID);
    // What the resident of did nDID does in tasks; pIdentity is the object asked about as a
    // target, pSimulated may give the resident's world object.
    _eBlueprintTaskingState GetTaskingStateForSimulated(const Simulation* pSimulation, int32_t nDID,
                                                        const std::optional<Identity>& pIdentity,
                                                        const Simulated* pSimulated) const;
    // A free target object of that did, shuffled from the engine's random source; without
    // bRecalculate the previous answer.
    std::optional<Identity> GetAvailableSimulatedIdentity(Game& pGame, const TaskData* pTaskData,
                                                          int32_t nSimulatedDID, bool bShuffle,
                                                          bool bRecalculate);

    // Starts the task now; null when it cannot start.
    TaskPtr CreateActiveTask(Game& pGame, int32_t nTaskDID);
    // A task without description, of a did already running, whose source or partner already
    // takes part in a task is not registered.
    void AddActiveTask(Game& pGame, const TaskPtr& pTask, bool bLoading);
    void RemoveActiveTask(int32_t nDID);
    // After a saved game's world is loaded: ends the tasks whose source or target is gone.
    void RemoveUnsafeActiveTasks(Game& pGame);

    // Tasks whose time is up are ready to collect, listed only with bIncludeReadyToCollect.
    std::vector<TaskPtr> GetActiveTasksForIdentity(const std::optional<Identity>& pIdentity,
                                                   bool bIncludeReadyToCollect) const;
    TaskPtr GetActiveTaskForDID(int32_t nDID, bool bIncludeReadyToCollect) const;
    std::vector<TaskPtr> GetActiveTasksForSimulated(int32_t nSimulatedDID,
                                                    const std::optional<Identity>& pIdentity,
                                                    bool bIncludeReadyToCollect) const;
    // The target display state of the first running activate task at the target that is not
    // due; null (and no task) when there is none.
    std::optional<std::string> GetActiveDisplayStateForTarget(const Identity& pIdentity,
                                                              TaskPtr& pTask) const;
    std::vector<int32_t> GetActiveSourcesForTarget(const std::optional<Identity>& sIdentity) const;
    // Only the sources whose resident holds a match bonus.
    std::vector<int32_t> GetActiveSourcesWithMatchBonusForTarget(
        Simulation& pSimulation, const std::optional<Identity>& sIdentity) const;

    int32_t GetTaskCompletionCount(int32_t nDID) const;
    void SetTaskCompletionCount(int32_t nDID, int32_t nCount);
    void IncrementTaskCompletionCount(int32_t nDID);

    // The running tasks in start order, and who takes part in which.
    const std::vector<TaskPtr>& ActiveTasks() const { return m_pActiveTaskList; }
    const std::unordered_map<int32_t, int32_t>& BlueprintTaskMap() const {
        return m_pBlueprintTaskMap;
    }
    const std::unordered_map<std::string, std::vector<int32_t>>& SimulatedTaskMap() const {
        return m_pSimulatedTaskMap;
    }

  private:
    void LoadTaskSheet(const DatabaseManager& database);
    void AddBlocksOfSource(Game& game, const TaskData& data, int32_t overwriteCostume,
                           Simulated* simulated, TaskBlockedStatus& status);
    void AddBlocksOfPartner(Game& game, const TaskData& data, TaskBlockedStatus& status) const;
    void AddBlocksOfQuests(Game& game, const TaskData& data, TaskBlockedStatus& status) const;

    std::unordered_map<int32_t, TaskDataPtr> m_pTaskDatas;
    std::vector<TaskDataPtr> m_pTaskDataList;
    std::unordered_map<int32_t, TaskPtr> m_pActiveTasks;
    std::vector<TaskPtr> m_pActiveTaskList;
    std::unordered_map<int32_t, int32_t> m_pBlueprintTaskMap;
    std::unordered_map<std::string, std::vector<int32_t>> m_pSimulatedTaskMap;
    std::unordered_map<int32_t, int32_t> m_pTaskCompletionCounts;
    std::optional<Identity> m_pLastAvailableIdentity;
};

}  // namespace town
