// The stash button: enabled or not, with the reason shown when storing is refused.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::StashControl : public BaseControlBinding {
  public:
    StashControl(Simulated& toStash, bool isEnabled, std::string stashError)
        : toStash(&toStash), isEnabled(isEnabled), stashError(std::move(stashError)) {
        Initialize(nullptr, nullptr, "Stash");
    }

    Simulated* const toStash;
    const bool isEnabled;
    const std::string stashError;
};

}  // namespace town
