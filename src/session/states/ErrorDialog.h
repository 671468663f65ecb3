// The state that shows an error dialog.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::ErrorDialog : public Session::State {
  public:
    ErrorDialog() : State("Session+ErrorDialog") {}
};

}  // namespace town
