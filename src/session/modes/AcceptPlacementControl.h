// The accept button of a placement or edit: confirms where the object stands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Session::AcceptPlacementControl : public BaseControlBinding {
  public:
    explicit AcceptPlacementControl(std::function<void()> after = nullptr) {
        Initialize(nullptr, std::move(after), "Accept");
    }
};

}  // namespace town
