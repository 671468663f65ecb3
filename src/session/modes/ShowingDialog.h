// The mode that shows the queued dialogs one by one.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::ShowingDialog : public Session::State {
  public:
    ShowingDialog() : State("Session+ShowingDialog") {}
};

}  // namespace town
