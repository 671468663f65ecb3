#include "guidance/SessionActionManager.h"

#include <algorithm>
#include <utility>

#include "guidance/SessionActionTracker.h"
#include "world/simulation/Trigger.h"

namespace town {

void SessionActionManager::ProcessTrigger(const TriggerPtr& routed, Game& /*game*/) {
    trigger = routed;
}

void SessionActionManager::SetActionHandler(const std::string& id, ActionHandler handler) {
    handlers.insert_or_assign(id, std::move(handler));
}

void SessionActionManager::ClearActionHandler(const std::string& id) { handlers.erase(id); }

void SessionActionManager::ClearActions() {
    trigger = nullptr;
    readiedActions.clear();
    postponedActions.clear();
    runningActions.clear();
}

void SessionActionManager::Request(const std::shared_ptr<SessionActionTracker>& sessionAction,
                                   Game& game) {
    Request(sessionAction, game, sessionAction->Tag());
}

void SessionActionManager::Request(const std::shared_ptr<SessionActionTracker>& sessionAction,
                                   Game& /*game*/, const std::optional<std::string>& tagOverride) {
    sessionAction->SetTag(tagOverride);
    // A step is delayed once only: a tracker requested again after its delay goes ahead.
    if (sessionAction->ShouldSetPostponeTimer()) {
        sessionAction->StartPostponeTimer();
        sessionAction->MarkPostponed();
        postponedActions.push_back(sessionAction);
        return;
    }
    sessionAction->MarkRequested();
    readiedActions.push_back(sessionAction);
    MakeDirty();
}

std::vector<std::shared_ptr<SessionActionTracker>> SessionActionManager::AllActions() const {
    std::vector<std::shared_ptr<SessionActionTracker>> all = readiedActions;
    all.insert(all.end(), runningActions.begin(), runningActions.end());
    all.insert(all.end(), postponedActions.begin(), postponedActions.end());
    return all;
}

void SessionActionManager::Obliterate(const std::shared_ptr<SessionActionTracker>& actionTracker,
                                      Game& game) {
    if (actionTracker->GetStatus() == SessionActionTracker::Status::OBLITERATED) return;
    actionTracker->MarkObliterated(game);
    MakeDirty();
}

void SessionActionManager::Obliterate(const SessionActionDefinition& actionDefinition, Game& game) {
    for (const auto& tracker : AllActions()) {
        if (tracker->Definition().get() != &actionDefinition) continue;
        Obliterate(tracker, game);
        return;
    }
}

void SessionActionManager::ObliterateAnyTagged(const std::optional<std::string>& tag, Game& game) {
    for (const auto& tracker : AllActions())
        if (tracker->Tag() == tag) Obliterate(tracker, game);
}

void SessionActionManager::RequestProcess(Game& /*game*/) { MakeDirty(); }

void SessionActionManager::MakeDirty() {
    const TriggerPtr& null = Trigger::Null();
    if (std::find(pending.begin(), pending.end(), null) == pending.end()) pending.push_back(null);
}

}  // namespace town
