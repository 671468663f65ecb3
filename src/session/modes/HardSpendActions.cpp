#include "session/modes/HardSpendActions.h"

#include <utility>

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

Session::HardSpendActions::HardSpendActions(Action execute, Cost::CostAtTime cost,
                                            std::string subjectText, int32_t subjectDID,
                                            Action complete, SpendLogger logSpend,
                                            platform::Vector2 screenPosition)
    : HardSpendActions(std::move(execute), std::move(cost), std::move(subjectText), subjectDID,
                       complete, complete, std::move(logSpend), screenPosition) {}

}  // namespace town
