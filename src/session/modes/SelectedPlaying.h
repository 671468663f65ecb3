// The play mode with a world object selected.
#pragma once

#include "session/modes/Playing.h"

namespace town {

class Session::SelectedPlaying : public Session::Playing {
  public:
    SelectedPlaying() : Playing("Session+SelectedPlaying") {}
};

}  // namespace town
