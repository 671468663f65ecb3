// Which world object a tap picks and which resident drag feeding tempts, and tap listeners.
#include <algorithm>
#include <optional>
#include <utility>

#include "content/EntityManager.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"

namespace town {

namespace {

// A state named in one of the kinds' state tables. The tables are read when asked, so states
// regenerated for a visited town are found too.
struct NamedState {
    const StateActionTablePtr* table;
    const char* name;
};

// The states that win a tap, best first.
const NamedState kPrioritizedActions[] = {
    {&EntityManager::BuildingActions, "crafted"},
    {&EntityManager::BuildingActions, "crafting"},
    {&EntityManager::BuildingActions, "reflecting"},
    {&EntityManager::DebrisActions, "deleting"},
    {&EntityManager::DebrisActions, "clearing"},
    {&EntityManager::DebrisActions, "clearing_more"},
    {&EntityManager::DebrisActions, "priming_rush"},
    {&EntityManager::DebrisActions, "inactive"},
};

// The resident states in rising temptation priority.
const NamedState kPriorityOrder[] = {
    {&EntityManager::ResidentActions, "wait_bonus"},
    {&EntityManager::ResidentActions, "task_collect_reward"},
    {&EntityManager::ResidentActions, "wishing"},
    {&EntityManager::ResidentActions, "task_wander"},
    {&EntityManager::ResidentActions, "task_idle"},
    {&EntityManager::ResidentActions, "task_stand"},
    {&EntityManager::ResidentActions, "wander_full"},
    {&EntityManager::ResidentActions, "idle_full"},
    {&EntityManager::ResidentActions, "task_moving"},
    {&EntityManager::ResidentActions, "tempted"},
    {&EntityManager::ResidentActions, "not_tempted"},
};

// The place of state in the list; a name its table lacks (or a table not made yet) is skipped
// and the names after it keep their places.
template <size_t N>
std::optional<int32_t> IndexOf(const NamedState (&list)[N], const Simulated::StateAction* state) {
    if (!state) return std::nullopt;
    for (size_t i = 0; i < N; ++i) {
        const StateActionTablePtr& table = *list[i].table;
        if (!table) continue;
        auto found = table->find(list[i].name);
        if (found != table->end() && found->second.get() == state) return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

}  // namespace

int32_t Simulated::SelectionPriority() const {
    constexpr int32_t kListed = static_cast<int32_t>(std::size(kPrioritizedActions));
    int32_t priority = IndexOf(kPrioritizedActions, action).value_or(kListed);
    if (!interactionState->IsSelectable() && !interactionState->HasClickCommandFunctionality())
        priority += kListed;
    return priority + selectionPriorityBaggage;
}

int32_t Simulated::TemptationPriority() const {
    std::optional<int32_t> index = IndexOf(kPriorityOrder, action);
    return index ? ~*index : 0;
}

void Simulated::AddClickListener(ClickListener callback) {
    clickListeners.push_back(std::move(callback));
}

bool Simulated::RemoveClickListener(const ClickListener& callback) {
    auto found = std::find(clickListeners.begin(), clickListeners.end(), callback);
    if (found == clickListeners.end()) return false;
    clickListeners.erase(found);
    return true;
}

}  // namespace town
