// The state that offers the social-network login, then continues to the session's next state.
#pragma once

#include "session/SessionState.h"

namespace town {

// Entered with Session::NextState set by the caller: "resolve_user" on the start-up road,
// "Options" from the options mode. A successful login ends with the quit dialog: the player
// starts the game again, logged in.
class Session::FacebookLogin : public Session::State {
  public:
    FacebookLogin() : State("Session+FacebookLogin") {}

    // Already logged in: continues at once; otherwise pushes the offer, with its background and
    // logo unless the next state is "Options".
    void OnEnter(Session& session) override;

    // Pushes the offer; connect starts the login, close continues.
    void FBLogin();
    // The login's result: the quit dialog on success, else continues.
    void FBLoginCallback(bool success);
    // Requests the next state; at start-up without a local game through the intro video.
    void ChangeToResolveSessionStateOnStartup();

  private:
    Session* currentSession = nullptr;
};

}  // namespace town
