// The "Clear" button of a debris: labelled with the soft-currency clear cost, it leads to the
// clearing mode.
#pragma once

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::ClearDebrisControl : public BaseControlBinding {
  public:
    // A clear cost without a soft-currency amount is a KeyNotFoundException.
    explicit ClearDebrisControl(Simulated& debris);

    // "Clearing" in the same screen context while debris clearing is available.
    void Click(Session& session);
    // Greyed while debris clearing is not available.
    void DynamicUpdate(Session& session) override;

    Simulated* const debris;
};

}  // namespace town
