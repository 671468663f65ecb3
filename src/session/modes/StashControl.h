// The stash button: enabled or not, with the reason shown when storing is refused.
#pragma once

#include <string>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::StashControl : public BaseControlBinding {
  public:
    StashControl(Simulated& toStash, bool isEnabled, std::string stashError);

    // Nothing while disabled without a reason. The first press on a game without "stash_soft"
    // only unlocks it; later presses open the confirmation (with a reason) or put the building
    // and its residents into the inventory at once.
    void Click(Session& session);
    // Alpha 1 when enabled, 0.25 when not.
    void DynamicUpdate(Session& session) override;

    Simulated* const toStash;
    const bool isEnabled;
    const std::string stashError;

  private:
    // The building and its residents into the inventory, recorded as one move; the mode to go
    // to next.
    std::string StashNow(Session& session);
};

}  // namespace town
