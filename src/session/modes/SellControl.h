// The sell button: enabled or not, with the reason shown when selling is refused.
#pragma once

#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::SellControl : public BaseControlBinding {
  public:
    SellControl(Simulated& toSell, bool isEnabled, std::string sellError);

    // Nothing while disabled without a reason; else the sell confirmation, which shows the
    // reason when there is one.
    void Click(Session& session);
    // Alpha 1 when enabled, 0.25 when not.
    void DynamicUpdate(Session& session) override;

    Simulated* const toSell;
    const bool isEnabled;
    const std::string sellError;
};

}  // namespace town
