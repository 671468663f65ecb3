// The guidance step "activate_hud_button": presses a HUD button for the player, once.
#pragma once

#include <cstdint>
#include <memory>

#include "guidance/UiTargetingSessionActionDefinition.h"

namespace town {

class ActivateHudButton : public UiTargetingSessionActionDefinition {
  public:
    static std::shared_ptr<ActivateHudButton> Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest);

    // A requested run is started, the button fires its tap and the run succeeds. A target that
    // is not a button is logged once for the step and left alone: the run stays requested and
    // never fails into a retry every frame. It never restricts taps.
    void Handle(Session& session, SessionActionTracker& action,
                const std::shared_ptr<KXGUIElement>& targetElement,
                KXGUIScreen* containingScreen) const override;

  private:
    ActivateHudButton() = default;

    mutable bool loggedNotAButton = false;
};

}  // namespace town
