// The premium-currency spend that needs no confirmation.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::HardSpendPassthrough : public Session::State {
  public:
    HardSpendPassthrough() : State("Session+HardSpendPassthrough") {}
};

}  // namespace town
