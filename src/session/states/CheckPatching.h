// The state that checks the content for patches on the start-up road.
#pragma once

#include <string>

#include "session/SessionState.h"

namespace town {

// Between the account resolution and the loading pipeline. It has no time-out of its own: every
// check ends with a patcher event (a failed one too), and the transport has time-outs.
class Session::CheckPatching : public Session::State {
  public:
    CheckPatching() : State("Session+CheckPatching") {}

    // Logs the start, lowers the flag, asks the session for a check that may download (none is
    // made while one runs) and pushes the loading screen without a bar.
    void OnEnter(Session& session) override;
    // Requests "GameStarting" once a patcher event arrived; a download still running is waited
    // for by the pipeline's first step.
    void OnUpdate(Session& session) override;

    // Every event of a check the session starts, after the session's own listener.
    virtual void PatchingEventListener(const std::string& patchingEvent);

    bool DoneChecking() const { return _doneChecking; }

  private:
    // A patcher event arrived since the state was entered.
    bool _doneChecking = false;
};

}  // namespace town
