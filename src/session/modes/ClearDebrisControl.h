// The "Clear" button of a debris: labelled with the soft-currency clear cost, it leads to the
// clearing mode.
#pragma once

#include <string>

#include "content/ResourceManager.h"
#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ClearableDecorator.h"

namespace town {

class Session::ClearDebrisControl : public BaseControlBinding {
  public:
    explicit ClearDebrisControl(Simulated& debris) : debris(&debris) {
        Initialize(nullptr, nullptr, "Clear");
        const CostPtr cost = debris.GetEntity<ClearableDecorator>()->ClearCost();
        int32_t amount = 0;
        if (cost && cost->ResourceAmounts())
            if (auto found = cost->ResourceAmounts()->find(ResourceManager::SOFT_CURRENCY);
                found != cost->ResourceAmounts()->end())
                amount = found->second;
        SetLabel(std::to_string(amount));
    }

    Simulated* const debris;
};

}  // namespace town
