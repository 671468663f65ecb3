// The premium-currency spend carried out: the record pays, or the player is told what is
// missing.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::HardSpendPassthrough : public Session::State {
  public:
    HardSpendPassthrough() : State("Session+HardSpendPassthrough") {}

    // Without a record back to "Playing"; a price the player cannot pay opens the
    // insufficient-resources mode; otherwise execute, then complete.
    void OnEnter(Session& session) override;
    // The world does not advance here.
    void OnUpdate(Session& session) override { (void)session; }
    void OnLeave(Session& session) override;

    // Forgets the pending record and the callers' rush target.
    static void ClearSpendProperties(Session& session);
};

}  // namespace town
