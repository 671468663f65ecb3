// The confirmation of a premium-currency spend.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::HardSpendConfirm : public Session::State {
  public:
    HardSpendConfirm() : State("Session+HardSpendConfirm") {}
};

}  // namespace town
