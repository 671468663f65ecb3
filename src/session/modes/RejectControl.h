// The reject button of a placement or edit: takes the change back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Session::RejectControl : public BaseControlBinding {
  public:
    explicit RejectControl(std::function<void()> after = nullptr) {
        Initialize(nullptr, std::move(after), "Reject");
    }
};

}  // namespace town
