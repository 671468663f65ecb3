// The state of every new session: the end-of-service screen over the frozen world view.
#pragma once

#include <memory>

#include "session/SessionState.h"

namespace town {

class KXGUIScreen;

class Session::Sunset : public Session::State {
  public:
    Sunset() : State("Session+Sunset") {}

    // Pushes the end-of-service screen, whose button quits the app, and keeps it; then freezes
    // the world view behind it when the session has a camera. Nothing leaves this state: the
    // app quits from it.
    void OnEnter(Session& session) override;

    // The screen shown; null until the state was entered.
    std::shared_ptr<KXGUIScreen> sunsetScreen;
};

}  // namespace town
