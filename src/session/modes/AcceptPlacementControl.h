// The accept button of a placement or edit: confirms where the object stands.
#pragma once

#include <functional>

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Session::AcceptPlacementControl : public BaseControlBinding {
  public:
    // after runs once the mode's own accept callback has run.
    explicit AcceptPlacementControl(std::function<void()> after = nullptr);

    // Refused with "Cancel" where the selected object may not stand (unless free placement is
    // on); else the mode's accept callback, kept for the next press, then the own callback.
    void Click(Session& session);
    // Greyed while the selected object may not stand where it is.
    void DynamicUpdate(Session& session) override;
};

}  // namespace town
