// The edit mode: buildings are moved, stored and sold.
#pragma once

#include "session/modes/Playing.h"

namespace town {

class Session::Editing : public Session::Playing {
  public:
    Editing() : Playing("Session+Editing") {}
};

}  // namespace town
