// The session's state machine: change requests, their queue and the change itself.
#include <exception>
#include <iterator>
#include <mutex>

#include "backend/core/CirrantDebug.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

Session::RegisteredState* Session::FindState(std::string_view name) {
    for (RegisteredState& row : States())
        if (name == row.name) return &row;
    return nullptr;
}

void Session::ChangeState(const std::string& state, bool newContext) {
    if (!canChangeState) return;
    const RegisteredState* row = FindState(state);
    if (!row) {
        MVUtils::ErrorLog("Unknown state requested: " + state);
        return;
    }
    if (row->admits && !row->admits(*this)) return;
    CirrantDebug::Log("WARNING: Change State: " + state, CirrantDebug::LogType::Warning);
    std::lock_guard<std::mutex> lock(queuedStateChangesLock_);
    queuedStateChanges.push_back(StateChangeRequest{state, newContext});
}

std::vector<Session::StateChangeRequest> Session::QueuedStateChanges() const {
    std::lock_guard<std::mutex> lock(queuedStateChangesLock_);
    return queuedStateChanges;
}

void Session::ProcessStateChanges() {
    {
        std::lock_guard<std::mutex> lock(queuedStateChangesLock_);
        if (queuedStateChanges.empty()) return;
        processingStateChanges_.swap(queuedStateChanges);
    }
    // States are left and entered outside the lock: they may request the next frame's change.
    size_t done = 0;
    try {
        for (; done < processingStateChanges_.size(); ++done)
            SetState(processingStateChanges_[done]);
    } catch (...) {
        // The changes after the failing one are not lost: they run first on the next frame.
        std::lock_guard<std::mutex> lock(queuedStateChangesLock_);
        queuedStateChanges.insert(queuedStateChanges.begin(),
                                  std::make_move_iterator(processingStateChanges_.begin() +
                                                          static_cast<std::ptrdiff_t>(done) + 1),
                                  std::make_move_iterator(processingStateChanges_.end()));
        processingStateChanges_.clear();
        throw;
    }
    processingStateChanges_.clear();
}

void Session::SetState(const StateChangeRequest& request) {
    state->OnLeave(*this);
    MVUtils::DebugLog("Session Change State: " + request.state + "\n(from: " + state->ToString() +
                      ")");
    // Every queued name was found in the registry when it was requested.
    state = FindState(request.state)->state;
    if (request.changeContext) currentGuiContext = KXUIBuilder::PushNewScreenContext();
    state->OnEnter(*this);
    if (onStateEntered) onStateEntered(request.state);
    if (theGame_) theGame_->OnChangeSessionState();
}

}  // namespace town
