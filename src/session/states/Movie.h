// The state that plays a movie.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Movie : public Session::State {
  public:
    Movie() : State("Session+Movie") {}
};

}  // namespace town
