// A trigger observer keeping the redemption offer of every "rra" the game routes.
#pragma once

#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Trigger.h"

namespace town::test {

class ReceivedRewards : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        if (trigger->Type() == "rra")
            offers.push_back(MVUtils::LoadString(trigger->Data(), "redemption_id").value_or("?"));
    }
    std::vector<std::string> offers;
};

}  // namespace town::test
