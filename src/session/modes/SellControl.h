// The sell button: enabled or not, with the reason shown when selling is refused.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::SellControl : public BaseControlBinding {
  public:
    SellControl(Simulated& toSell, bool isEnabled, std::string sellError)
        : toSell(&toSell), isEnabled(isEnabled), sellError(std::move(sellError)) {
        Initialize(nullptr, nullptr, "Sell");
    }

    Simulated* const toSell;
    const bool isEnabled;
    const std::string sellError;
};

}  // namespace town
