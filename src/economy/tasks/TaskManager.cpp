/*
 * Decides whether a resident's task may start and keeps the register of the tasks that run. A
 * start goes through CreateActiveTask, which has GetTaskBlockedStatus collect the reasons against
 * it, picks a target object and hands the new task to AddActiveTask. AddActiveTask and
 * RemoveActiveTask keep four containers in step: tasks by did, tasks in start order, resident did
 * to task did, and target identity text to task dids. The queries read these containers, so a
 * change made to one of them alone gives contradictory answers. Completion counts stand apart:
 * removing a task leaves them as they are, and the caller counts a completion itself.
 */
#include "economy/tasks/TaskManager.h"

#include <algorithm>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Random.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

using Status = TaskManager::TaskBlockedStatus;
using State = TaskManager::_eBlueprintTaskingState;

int32_t DidOf(const Simulated& simulated) { return simulated.Entity()->DefinitionId(); }

bool QuestActive(Game& game, int32_t did) {
    return game.services.quests && game.services.quests->IsQuestActive(did);
}

bool QuestCompleted(Game& game, int32_t did) {
    return game.services.quests && game.services.quests->IsQuestCompleted(did);
}

// Whether the object is a resident wearing exactly that costume.
bool Wears(const Simulated* simulated, int32_t costume) {
    if (!simulated || !simulated->HasEntity<ResidentEntity>()) return false;
    const std::optional<int32_t> worn = simulated->GetEntity<ResidentEntity>()->CostumeDID();
    return worn && *worn == costume;
}

// The localised "name" of a blueprint; none when the blueprint or its name is absent.
std::optional<std::string> BlueprintName(const std::shared_ptr<Blueprint>& blueprint) {
    Value name;
    if (!blueprint || !blueprint->Invariable().TryGetValue("name", name) || !name.IsString())
        return std::nullopt;
    return Language::Get(name.AsString());
}

}  // namespace

void TaskManager::TaskBlockedStatus::AddBlock(_eTaskBlockedType eTaskBlockedType, int32_t nVar) {
    // The reasons are separate bits, so they add up: eActive (2) and eLevel (32) together give 34,
    // and IsBlockedBy still finds each.
    m_eTaskBlockedType |= eTaskBlockedType;
    m_pBlockVars.emplace(eTaskBlockedType, nVar);
}

TaskManager::TaskManager(const DatabaseManager& database) { LoadTaskSheet(database); }

TaskDataPtr TaskManager::GetTaskData(int32_t nDID, bool bDefaultActiveTaskData) const {
    if (bDefaultActiveTaskData)
        if (TaskPtr task = GetActiveTask(nDID); task && task->m_pTaskData) return task->m_pTaskData;
    auto it = m_pTaskDatas.find(nDID);
    return it == m_pTaskDatas.end() ? nullptr : it->second;
}

std::vector<TaskDataPtr> TaskManager::GetTaskDatasForSource(int32_t nSourceDID,
                                                            bool bDefaultActiveTaskData) const {
    std::vector<TaskDataPtr> found;
    for (const TaskDataPtr& definition : m_pTaskDataList) {
        // The lookup cannot give null here, as LoadTaskSheet enters each definition in the map and
        // the list together. With the flag the source is compared on the running task's own
        // description, not on the sheet's definition.
        TaskDataPtr data =
            bDefaultActiveTaskData ? GetTaskData(definition->m_nDID(), true) : definition;
        if (data->m_nSourceDID() == nSourceDID) found.push_back(data);
    }
    return found;
}

void TaskManager::SortTaskDatas(std::vector<TaskDataPtr>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TaskDataPtr& a, const TaskDataPtr& b) {
        return a->CompareTo(b.get()) < 0;
    });
}

TaskPtr TaskManager::GetActiveTask(int32_t nTaskDID) const {
    auto it = m_pActiveTasks.find(nTaskDID);
    return it == m_pActiveTasks.end() ? nullptr : it->second;
}

bool TaskManager::IsTaskAvailable(Game& pGame, int32_t nDID, bool bDefaultActiveTaskData) {
    // An unknown did gives null data, which GetTaskBlockedStatus reports as eNoTask, so the answer
    // is false. For a task with a target the check also replaces m_pLastAvailableIdentity.
    TaskDataPtr data = GetTaskData(nDID, bDefaultActiveTaskData);
    return GetTaskBlockedStatus(pGame, data.get(), -1, nullptr).m_eTaskBlockedType == Status::eNone;
}

Status TaskManager::GetTaskBlockedStatus(Game& pGame, const TaskData* pTaskData,
                                         int32_t nOverwriteSourceCostumeDID,
                                         Simulated* pSimulated) {
    Status status;
    if (!pTaskData) {
        // The later checks all read the description, so this reason stands alone.
        status.AddBlock(Status::eNoTask, 0);
        return status;
    }
    const TaskData& data = *pTaskData;
    const int32_t did = data.m_nDID();
    if (IsTaskActive(did)) status.AddBlock(Status::eActive, did);
    const int32_t completions = GetTaskCompletionCount(did);
    // One completion is enough to block a task that is not repeatable. The value kept is the
    // count, not the did.
    if (completions > 0 && !data.m_bRepeatable()) status.AddBlock(Status::eRepeatable, completions);
    AddBlocksOfSource(pGame, data, nOverwriteSourceCostumeDID, pSimulated, status);
    // A negative target did means the task needs no target. The search recalculates, so a later
    // call without bRecalculate returns the object found here.
    if (data.m_nTargetDID() >= 0 &&
        !GetAvailableSimulatedIdentity(pGame, pTaskData, data.m_nTargetDID(), true, true))
        status.AddBlock(Status::eTarget, data.m_nTargetDID());
    AddBlocksOfPartner(pGame, data, status);
    // Without a resource manager the level counts as 0, which blocks each task with a minimum
    // level. With a minimum of 5, level 4 blocks and level 5 passes; the value kept is the
    // player's level, not the required one.
    const int32_t level = pGame.resourceManager ? pGame.resourceManager->PlayerLevelAmount() : 0;
    if (data.m_nMinLevel() > 0 && level < data.m_nMinLevel())
        status.AddBlock(Status::eLevel, level);
    AddBlocksOfQuests(pGame, data, status);
    return status;
}

void TaskManager::AddBlocksOfSource(Game& game, const TaskData& data, int32_t overwriteCostume,
                                    Simulated* simulated, Status& status) {
    const int32_t sourceDid = data.m_nSourceDID();
    const Simulation* world = game.simulation.get();
    // A given object of another did is ignored in favour of the world's. When neither yields a
    // source, the tasking state is eNotInSim, so an absent resident blocks just as a busy one
    // does.
    const Simulated* source = simulated && DidOf(*simulated) == sourceDid ? simulated
                              : world ? world->FindSimulated(sourceDid)
                                      : nullptr;
    if (GetTaskingStateForSimulated(world, sourceDid, std::nullopt, source) != State::eNone)
        status.AddBlock(Status::eSource, sourceDid);
    const int32_t costume = data.m_nSourceCostumeDID();
    if (costume < 0) return;
    // A picked costume replaces the worn one entirely: with costume 7 required, picking 7 passes
    // although the resident wears 5, and picking 5 blocks although it wears 7. With -1 the worn
    // costume decides, and an absent source wears none, so it blocks here too.
    const bool blocks =
        overwriteCostume >= 0 ? overwriteCostume != costume : !Wears(source, costume);
    if (blocks) status.AddBlock(Status::eSourceCostume, costume);
}

void TaskManager::AddBlocksOfPartner(Game& game, const TaskData& data, Status& status) const {
    const int32_t partnerDid = data.m_nPartnerDID();
    if (partnerDid < 0) return;
    const Simulation* world = game.simulation.get();
    const Simulated* partner = world ? world->FindSimulated(partnerDid) : nullptr;
    if (GetTaskingStateForSimulated(world, partnerDid, std::nullopt, partner) != State::eNone)
        status.AddBlock(Status::ePartner, partnerDid);
    const int32_t costume = data.m_nPartnerCostumeDID();
    // Unlike the source's costume, this one is checked only on a partner that is in the world and
    // is a resident; an absent partner is reported as ePartner alone.
    if (partner && costume >= 0 && partner->HasEntity<ResidentEntity>() && !Wears(partner, costume))
        status.AddBlock(Status::ePartnerCostume, costume);
}

void TaskManager::AddBlocksOfQuests(Game& game, const TaskData& data, Status& status) const {
    if (const int32_t event = data.m_nMicroEventDID(); event >= 0) {
        // Without the service no micro event runs.
        const auto running = game.services.microEvents
                                 ? game.services.microEvents->RunningMicroEvent(event)
                                 : std::nullopt;
        // An event must be running and active for any task tied to it. Having completed it blocks
        // only event-only tasks; the others stay open while it is active.
        if (!running || !running->active || (data.m_bEventOnly() && running->completed))
            status.AddBlock(Status::eMicroEvent, event);
    }
    // A negative did means no condition. Without the quest service no quest counts as active or
    // completed, so both this condition and the unlock below then block.
    if (const int32_t quest = data.m_nActiveQuestDID(); quest >= 0 && !QuestActive(game, quest))
        status.AddBlock(Status::eActiveQuest, quest);
    if (const int32_t quest = data.m_nQuestUnlockDID(); quest >= 0 && !QuestCompleted(game, quest))
        status.AddBlock(Status::eQuestUnlock, quest);
    // Relocked only until the re-unlock quest is completed.
    const int32_t relock = data.m_nQuestRelockDid(), reunlock = data.m_nQuestReunlockDid();
    // With relock quest 10 completed and re-unlock quest 20 not, the task is blocked and the value
    // kept is 20, the quest that opens it again. Completing 20 lifts the block although 10 stays
    // completed.
    if (relock >= 0 && QuestCompleted(game, relock) && reunlock >= 0 &&
        !QuestCompleted(game, reunlock))
        status.AddBlock(Status::eQuestRelock, reunlock);
}

std::optional<std::string> TaskManager::GetTaskBlockedStatusString(
    Game& pGame, const TaskData* pTaskData, int32_t nOverwriteSourceCostumeDID) {
    // No object is passed, so the source is looked up in the world. The check searches for a
    // target again and so replaces the remembered identity, even when only the text is wanted.
    const Status status =
        GetTaskBlockedStatus(pGame, pTaskData, nOverwriteSourceCostumeDID, nullptr);
    if (!pTaskData) return std::nullopt;
    const TaskData& data = *pTaskData;
    auto costumeName = [&pGame](int32_t did) -> std::optional<std::string> {
        auto costume = pGame.costumeManager ? pGame.costumeManager->GetCostume(did) : nullptr;
        return costume ? std::optional<std::string>(Language::Get(costume->m_sName)) : std::nullopt;
    };
    std::vector<std::optional<std::string>> parts;
    if (status.IsBlockedBy(Status::eLevel))
        parts.emplace_back(Language::Get("!!TASK_LEVEL") + " " +
                           std::to_string(data.m_nMinLevel()));
    if (status.IsBlockedBy(Status::ePartner))
        parts.push_back(BlueprintName(
            EntityManager::GetBlueprint(EntityType::RESIDENT, data.m_nPartnerDID(), true)));
    if (status.IsBlockedBy(Status::eSourceCostume))
        parts.push_back(costumeName(data.m_nSourceCostumeDID()));
    if (status.IsBlockedBy(Status::ePartnerCostume))
        parts.push_back(costumeName(data.m_nPartnerCostumeDID()));
    if (status.IsBlockedBy(Status::eTarget))
        parts.push_back(BlueprintName(
            EntityManager::GetBlueprint(data.m_sTargetType(), data.m_nTargetDID(), true)));
    std::string text;
    // Each part brings its own separator, and the last one is cut off below: "A" and "B" give "A,
    // B, " and then "A, B". A part whose name is absent adds only its separator.
    for (const std::optional<std::string>& part : parts) text += part.value_or("") + ", ";
    // No text does not mean the task is free: a running task or a missing quest blocks without
    // adding a part.
    if (text.empty()) return std::nullopt;
    return text.substr(0, text.size() - 2);
}

State TaskManager::GetTaskingStateForSimulated(const Simulation* pSimulation, int32_t nDID,
                                               const std::optional<Identity>& pIdentity,
                                               const Simulated* pSimulated) const {
    // An object of the right did proves the resident's presence by itself, so the world is not
    // searched and may be null.
    const bool given = pSimulated && DidOf(*pSimulated) == nDID;
    if (!given && (!pSimulation || !pSimulation->FindSimulated(nDID))) return State::eNotInSim;
    auto mapped = m_pBlueprintTaskMap.find(nDID);
    // Only sources and partners are entered in this map. An object that merely serves as a target
    // therefore gets eNone, which lets several tasks share one target.
    if (mapped == m_pBlueprintTaskMap.end()) return State::eNone;
    TaskPtr task = GetActiveTask(mapped->second);
    // The order decides when several roles fit: the source comes first, then the object that is
    // its own task's target, and what remains of the mapped residents is a partner.
    if (task && task->m_pTaskData->m_nSourceDID() == nDID) return State::eSource;
    if (task && pIdentity && task->m_pTargetIdentity == pIdentity) return State::eTarget;
    return State::ePartner;
}

std::optional<Identity> TaskManager::GetAvailableSimulatedIdentity(Game& pGame,
                                                                   const TaskData* pTaskData,
                                                                   int32_t nSimulatedDID,
                                                                   bool bShuffle,
                                                                   bool bRecalculate) {
    // The remembered answer belongs to the last recalculation, whatever did or task it was made
    // for; the other arguments are ignored here.
    if (!bRecalculate) return m_pLastAvailableIdentity;
    // Cleared before the search, so that each early return below reports no object instead of an
    // old one.
    m_pLastAvailableIdentity.reset();
    const Simulation* world = pGame.simulation.get();
    if (nSimulatedDID < 0 || !world) return m_pLastAvailableIdentity;
    const bool activate = pTaskData && pTaskData->m_eTaskType() == TaskData::_eTaskType::eActivate;
    std::vector<Simulated*> free;
    for (Simulated* candidate : world->FindAllSimulateds(nSimulatedDID, std::nullopt)) {
        if (GetTaskingStateForSimulated(world, DidOf(*candidate), candidate->Id(), candidate) !=
            State::eNone)
            continue;
        if (pGame.inventory && pGame.inventory->HasItem(candidate->Id())) continue;
        TaskPtr showing;
        // Only activate tasks need the object to themselves, since each sets its display state;
        // for other types showing stays null and the object may be shared. A task that is due no
        // longer counts, so its target is free again before it is collected.
        if (activate) GetActiveDisplayStateForTarget(candidate->Id(), showing);
        if (showing) continue;
        // An object without the decorator passes; one that has it must report a count other than
        // 0.
        if (candidate->HasEntity<ActivatableDecorator>() &&
            candidate->GetEntity<ActivatableDecorator>()->Activated() == 0)
            continue;
        free.push_back(candidate);
    }
    if (free.empty()) return m_pLastAvailableIdentity;
    if (bShuffle)
        for (size_t k = free.size(); k >= 2; --k) {
            const auto i =
                static_cast<size_t>(platform::Random::Shared().Next(0, static_cast<int32_t>(k)));
            std::swap(free[i], free[k - 1]);
        }
    m_pLastAvailableIdentity = free.front()->Id();
    return m_pLastAvailableIdentity;
}

TaskPtr TaskManager::CreateActiveTask(Game& pGame, int32_t nTaskDID) {
    TaskDataPtr definition = GetTaskData(nTaskDID, false);
    // This check already rules out what AddActiveTask would refuse, a did that runs or a source or
    // partner that is busy, so the task returned below is a registered one.
    if (!definition || !IsTaskAvailable(pGame, nTaskDID, false)) return nullptr;
    const uint64_t now = MVUtils::EpochTime();
    // The check above drew a target of its own; this second draw may land on another free object,
    // and it is this one that the task keeps. Without a target did the result is empty.
    std::optional<Identity> target = GetAvailableSimulatedIdentity(
        pGame, definition.get(), definition->m_nTargetDID(), true, true);
    auto task = std::make_shared<Task>(&pGame, nTaskDID, now, std::move(target));
    AddActiveTask(pGame, task, false);
    return task;
}

// Looks only for conflicts within the register. Level, quests, costumes and presence in the world
// are not tested, so callers that start a new task must go through CreateActiveTask.
void TaskManager::AddActiveTask(Game& /*pGame*/, const TaskPtr& pTask, bool /*bLoading*/) {
    if (!pTask) return;
    if (!pTask->m_pTaskData) {
        MVUtils::ErrorLog("Task " + std::to_string(pTask->m_nDID) + " has no definition");
        return;
    }
    const TaskData& data = *pTask->m_pTaskData;
    const int32_t did = data.m_nDID(), source = data.m_nSourceDID(), partner = data.m_nPartnerDID();
    // A resident takes part in one task at a time.
    if (m_pBlueprintTaskMap.count(source)) return;
    if (IsTaskActive(did)) {
        MVUtils::ErrorLog("Task " + std::to_string(did) + " already runs; not registered again");
        return;
    }
    if (partner >= 0 && m_pBlueprintTaskMap.count(partner)) {
        MVUtils::ErrorLog("Task " + std::to_string(did) + ": partner " + std::to_string(partner) +
                          " already takes part in a task; not registered");
        return;
    }
    // All refusals lie above this point, so a refused task leaves no entry in any container. New
    // checks belong before it.
    m_pActiveTasks.emplace(did, pTask);
    m_pActiveTaskList.push_back(pTask);
    m_pBlueprintTaskMap.emplace(source, did);
    // The key is the identity's text, and the value is a list because several tasks can have the
    // same target. A task without a target gets no entry.
    if (pTask->m_pTargetIdentity)
        m_pSimulatedTaskMap[pTask->m_pTargetIdentity->Describe()].push_back(did);
    if (partner >= 0) m_pBlueprintTaskMap.emplace(partner, did);
}

void TaskManager::RemoveActiveTask(int32_t nDID) {
    // This pointer keeps the task and its description alive after the erasures below, which may
    // drop the last other references while data is still read.
    TaskPtr task = GetActiveTask(nDID);
    if (!task) return;
    m_pActiveTasks.erase(nDID);
    std::erase(m_pActiveTaskList, task);
    const TaskData& data = *task->m_pTaskData;
    auto unmap = [this, nDID](int32_t resident) {
        auto it = m_pBlueprintTaskMap.find(resident);
        // Only an entry that points at this task goes: if resident 12 is mapped to task 40,
        // removing task 41 leaves it in place.
        if (it != m_pBlueprintTaskMap.end() && it->second == nDID) m_pBlueprintTaskMap.erase(it);
    };
    unmap(data.m_nSourceDID());
    if (data.m_nPartnerDID() >= 0) unmap(data.m_nPartnerDID());
    if (task->m_pTargetIdentity) {
        auto it = m_pSimulatedTaskMap.find(task->m_pTargetIdentity->Describe());
        if (it != m_pSimulatedTaskMap.end()) {
            std::erase(it->second, nDID);
            // An emptied list is dropped, so the map holds only objects that are the target of a
            // registered task.
            if (it->second.empty()) m_pSimulatedTaskMap.erase(it);
        }
    }
}

void TaskManager::RemoveUnsafeActiveTasks(Game& pGame) {
    const Simulation* world = pGame.simulation.get();
    // The dids are gathered first because RemoveActiveTask erases from the list being walked,
    // which would invalidate the loop's iterators.
    std::vector<int32_t> unsafe;
    for (const TaskPtr& task : m_pActiveTaskList) {
        // Without a world each source counts as gone, so the whole register is emptied.
        const bool sourceGone = !world || !world->FindSimulated(task->m_pTaskData->m_nSourceDID());
        const bool targetGone =
            task->m_pTargetIdentity && (!world || !world->FindSimulated(*task->m_pTargetIdentity));
        if (sourceGone || targetGone) unsafe.push_back(task->m_pTaskData->m_nDID());
    }
    for (int32_t did : unsafe) RemoveActiveTask(did);
}

std::vector<TaskPtr> TaskManager::GetActiveTasksForIdentity(
    const std::optional<Identity>& pIdentity, bool bIncludeReadyToCollect) const {
    std::vector<TaskPtr> found;
    if (!pIdentity) return found;
    auto listed = m_pSimulatedTaskMap.find(pIdentity->Describe());
    if (listed == m_pSimulatedTaskMap.end()) return found;
    // One time serves the whole list, so tasks that end at the same moment are judged alike.
    const uint64_t now = MVUtils::EpochTime();
    for (int32_t did : listed->second) {
        TaskPtr task = GetActiveTask(did);
        if (task && (bIncludeReadyToCollect || task->GetTimeLeft(now) > 0)) found.push_back(task);
    }
    return found;
}

TaskPtr TaskManager::GetActiveTaskForDID(int32_t nDID, bool bIncludeReadyToCollect) const {
    // The did is that of a resident, not of a task; it finds the task whether the resident is its
    // source or its partner.
    auto mapped = m_pBlueprintTaskMap.find(nDID);
    if (mapped == m_pBlueprintTaskMap.end()) return nullptr;
    TaskPtr task = GetActiveTask(mapped->second);
    if (!task || (!bIncludeReadyToCollect && task->GetTimeLeft() == 0)) return nullptr;
    return task;
}

std::vector<TaskPtr> TaskManager::GetActiveTasksForSimulated(
    int32_t nSimulatedDID, const std::optional<Identity>& pIdentity,
    bool bIncludeReadyToCollect) const {
    std::vector<TaskPtr> found = GetActiveTasksForIdentity(pIdentity, bIncludeReadyToCollect);
    TaskPtr own = GetActiveTaskForDID(nSimulatedDID, bIncludeReadyToCollect);
    // A resident that is itself the target of its own task would be found both ways; the search
    // keeps that task from being listed twice.
    if (own && std::find(found.begin(), found.end(), own) == found.end()) found.push_back(own);
    return found;
}

std::optional<std::string> TaskManager::GetActiveDisplayStateForTarget(const Identity& pIdentity,
                                                                       TaskPtr& pTask) const {
    pTask = nullptr;
    // Due tasks are left out, so the target stops showing the state once the time is up, even
    // before the task is collected.
    for (const TaskPtr& task : GetActiveTasksForIdentity(pIdentity, false))
        if (task->m_pTaskData->m_eTaskType() == TaskData::_eTaskType::eActivate) {
            pTask = task;
            return task->m_pTaskData->m_sTargetDisplayState();
        }
    return std::nullopt;
}

std::vector<int32_t> TaskManager::GetActiveSourcesForTarget(
    const std::optional<Identity>& sIdentity) const {
    std::vector<int32_t> sources;
    // Needed because two empty identities compare equal: without it the sources of all tasks that
    // have no target would be returned.
    if (!sIdentity) return sources;
    // Walks the running tasks in start order and includes those ready to collect, unlike the
    // display state above.
    for (const TaskPtr& task : m_pActiveTaskList)
        if (task->m_pTargetIdentity == sIdentity)
            sources.push_back(task->m_pTaskData->m_nSourceDID());
    return sources;
}

std::vector<int32_t> TaskManager::GetActiveSourcesWithMatchBonusForTarget(
    Simulation& pSimulation, const std::optional<Identity>& sIdentity) const {
    std::vector<int32_t> sources;
    for (int32_t source : GetActiveSourcesForTarget(sIdentity)) {
        const Simulated* resident = pSimulation.FindSimulated(source);
        // A source that has left the world or is no resident is passed over.
        if (resident && resident->HasEntity<ResidentEntity>() &&
            resident->GetEntity<ResidentEntity>()->MatchBonus())
            sources.push_back(source);
    }
    return sources;
}

int32_t TaskManager::GetTaskCompletionCount(int32_t nDID) const {
    // Looks up without inserting, so asking about a task never completed adds no entry.
    auto it = m_pTaskCompletionCounts.find(nDID);
    return it == m_pTaskCompletionCounts.end() ? 0 : it->second;
}

void TaskManager::SetTaskCompletionCount(int32_t nDID, int32_t nCount) {
    m_pTaskCompletionCounts[nDID] = nCount;
}

// A missing entry starts at 0, so the first completion gives 1, which is what blocks a task that
// is not repeatable.
void TaskManager::IncrementTaskCompletionCount(int32_t nDID) { ++m_pTaskCompletionCounts[nDID]; }

}  // namespace town
