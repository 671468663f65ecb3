// The reject button of a placement or edit: takes the change back.
#pragma once

#include <functional>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Session::RejectControl : public BaseControlBinding {
  public:
    // after runs once the mode's own reject callback has run.
    explicit RejectControl(std::function<void()> after = nullptr);

    // The mode's reject callback, kept for the next press, then the own callback.
    void Click(Session& session);
};

}  // namespace town
