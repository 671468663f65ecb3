// The mode that feeds a resident by dragging a good.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::DragFeeding : public Session::State {
  public:
    DragFeeding() : State("Session+DragFeeding") {}
};

}  // namespace town
