// A premium-currency spend waiting for the player: its live price, what it is for, and what
// buying, finishing, declining and logging run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "platform/engine/Vector2.h"
#include "session/Session.h"

namespace town {

// Built by the mode that asks for the spend and kept in the session properties until the
// confirmation modes leave. The price is asked for afresh whenever it is shown or paid, so a
// rush price falls while the bubble is open.
class Session::HardSpendActions {
  public:
    using Action = std::function<void()>;
    // The caller's analytics hook: whether the spend was confirmed, at that price.
    using SpendLogger = std::function<void(bool confirmed, const CostPtr& cost)>;

    HardSpendActions(Action execute, Cost::CostAtTime cost, std::string subjectText,
                     int32_t subjectDID, Action complete, Action cancel, SpendLogger logSpend,
                     platform::Vector2 screenPosition);
    // Declining runs complete.
    HardSpendActions(Action execute, Cost::CostAtTime cost, std::string subjectText,
                     int32_t subjectDID, Action complete, SpendLogger logSpend,
                     platform::Vector2 screenPosition);

    // The price at this moment (the session's epoch clock); null without a price function.
    CostPtr CostNow() const;
    // The premium-currency amount of a cost; 0 without one.
    static int32_t PremiumAmount(const CostPtr& cost);

    Cost::CostAtTime cost;
    std::string subjectText;
    int32_t subjectDID = 0;
    // Buys: spends and applies.
    Action execute;
    // After execute; changes the game mode.
    Action complete;
    // When the spend is declined or cannot be paid.
    Action cancel;
    SpendLogger logSpend;
    // Where the bubble shows: pixels, y from the top.
    platform::Vector2 screenPosition;
};

}  // namespace town
