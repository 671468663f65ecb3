// Selecting a vendor opens its offers.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"

namespace town {

class Session::VendingTransition : public SelectedStateTransition {
  public:
    explicit VendingTransition(Simulated& targetSim)
        : SelectedStateTransition(targetSim, "vending") {}
};

}  // namespace town
