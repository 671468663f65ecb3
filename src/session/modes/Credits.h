// The credits menu: the scrolling credits over the frozen town, back to the options when closed.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Credits : public Session::State {
  public:
    Credits() : State("Session+Credits") {}

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;

  private:
    // The session of the last OnEnter, which the close action acts on.
    Session* session_ = nullptr;
};

}  // namespace town
