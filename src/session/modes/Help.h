// The help menu: the help desk's questions and the way to a grown-up's support conversation.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Help : public Session::State {
  public:
    Help() : State("Session+Help") {}

    void OnEnter(Session& session) override;
    void OnLeave(Session& session) override;
    void OnUpdate(Session& session) override;

  private:
    void Back();
    void Faq();
    void Contact();

    // The session given to the last OnEnter, which the buttons act on.
    Session* _session = nullptr;
};

}  // namespace town
