#include "gui/screens/KXGUICharacterArrowList.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "session/Session.h"

namespace town {

namespace {

const TaskManager* TasksOf(const Session* session) {
    const std::shared_ptr<Game>& game = session->TheGame();
    return game ? game->taskManager.get() : nullptr;
}

// The resident's first running task, ready-to-collect ones included; null for none.
TaskPtr FirstTask(const TaskManager& tasks, int32_t did) {
    const std::vector<TaskPtr> active = tasks.GetActiveTasksForSimulated(did, std::nullopt, true);
    return active.empty() ? nullptr : active.front();
}

}  // namespace

void KXGUICharacterArrowList::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUICharacterArrowList"))
        platform::ComponentRegistry::Register<KXGUICharacterArrowList>("KXGUICharacterArrowList")
            .Inherit<KXGUIArrowList>();
}

void KXGUICharacterArrowList::UpdateVisuals() {
    if (!m_pSession) return;
    KXGUIArrowList::UpdateVisuals();
}

void KXGUICharacterArrowList::GUIUpdate() {
    if (!m_pSession) return;
    const bool pruned = PruneEndedTasks();
    const bool admitted = AdmitArrivals();
    if (!pruned && !admitted) return;
    UpdateVisuals();
    UpdateItemClicks();
}

bool KXGUICharacterArrowList::PruneEndedTasks() {
    const TaskManager* tasks = TasksOf(m_pSession);
    if (!m_pListItems || !tasks) return false;
    bool removed = false;
    int32_t index = 0;
    while (index < static_cast<int32_t>(m_pListItems->size())) {
        const TaskPtr task = FirstTask(*tasks, (*m_pListItems)[static_cast<size_t>(index)].m_nID);
        if (task && task->GetTimeLeft() != 0) {
            ++index;
            continue;
        }
        m_pListItems->erase(m_pListItems->begin() + index);
        // The layout clamps an index left past the end; only the selected one moves here.
        if (index == m_nSelectedListItemIndex)
            m_nSelectedListItemIndex = std::max(0, m_nSelectedListItemIndex - 1);
        m_nNumListItems = static_cast<int32_t>(m_pListItems->size());
        removed = true;
    }
    return removed;
}

bool KXGUICharacterArrowList::AdmitArrivals() {
    const TaskManager* tasks = TasksOf(m_pSession);
    if (!m_pIgnoreListItemIDs || !m_pListItems || !tasks) return false;
    const size_t before = m_pIgnoreListItemIDs->size();
    std::erase_if(*m_pIgnoreListItemIDs, [&](int32_t did) {
        const bool listed =
            std::any_of(m_pListItems->begin(), m_pListItems->end(),
                        [did](const ListItemData& item) { return item.m_nID == did; });
        if (!listed) return false;
        const TaskPtr task = FirstTask(*tasks, did);
        return task && !task->m_bMovingToTarget;
    });
    return m_pIgnoreListItemIDs->size() != before;
}

}  // namespace town
