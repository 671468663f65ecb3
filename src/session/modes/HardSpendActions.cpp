/*
 * Builds the record of a pending premium-currency spend and prices it on demand. The long
 * constructor moves each part into place and the shorter one delegates to it. CostNow runs the
 * stored price function against the current epoch time, and PremiumAmount reduces the resulting
 * cost to the single number that the modes show and log.
 */
#include "session/modes/HardSpendActions.h"

#include <utility>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"

namespace town {

Session::HardSpendActions::HardSpendActions(Action execute, Cost::CostAtTime cost,
                                            std::string subjectText, int32_t subjectDID,
                                            Action complete, Action cancel, SpendLogger logSpend,
                                            platform::Vector2 screenPosition)
    : cost(std::move(cost)),
      subjectText(std::move(subjectText)),
      subjectDID(subjectDID),
      execute(std::move(execute)),
      complete(std::move(complete)),
      cancel(std::move(cancel)),
      logSpend(std::move(logSpend)),
      screenPosition(screenPosition) {}

// complete is copied into both the complete and cancel slots rather than moved, since a move into
// one could leave the other empty.
Session::HardSpendActions::HardSpendActions(Action execute, Cost::CostAtTime cost,
                                            std::string subjectText, int32_t subjectDID,
                                            Action complete, SpendLogger logSpend,
                                            platform::Vector2 screenPosition)
    : HardSpendActions(std::move(execute), std::move(cost), std::move(subjectText), subjectDID,
                       complete, complete, std::move(logSpend), screenPosition) {}

CostPtr Session::HardSpendActions::CostNow() const {
    return cost ? cost(MVUtils::EpochTime()) : nullptr;
}

// A cost of 5 HARD_CURRENCY and 100 of another resource gives 5; a cost without a premium entry
// gives 0, the same as a null cost.
int32_t Session::HardSpendActions::PremiumAmount(const CostPtr& cost) {
    if (!cost || !cost->ResourceAmounts()) return 0;
    const auto found = cost->ResourceAmounts()->find(ResourceManager::HARD_CURRENCY);
    return found == cost->ResourceAmounts()->end() ? 0 : found->second;
}

}  // namespace town
