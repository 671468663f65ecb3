// The state that drops the game and starts the start-up road again.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::GameStopping : public Session::State {
  public:
    GameStopping() : State("Session+GameStopping") {}

    // Forgets the game without saving or clearing it, destroys the scene objects it made and
    // requests the sign-in with a new screen context.
    void OnEnter(Session& session) override;
};

}  // namespace town
