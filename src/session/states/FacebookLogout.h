// The state that signs out of the social network and returns to the options mode.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::FacebookLogout : public Session::State {
  public:
    FacebookLogout() : State("Session+FacebookLogout") {}

    // Logs out and requests "Options".
    void OnEnter(Session& session) override;
    void FBLogout();

  private:
    Session* currentSession = nullptr;
};

}  // namespace town
