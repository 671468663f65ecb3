/*
 * Builds the step from its data and, once handed the target element, takes one run from requested
 * through started to succeeded around a simulated click.
 */
#include "guidance/ActivateHudButton.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/SessionActionTracker.h"

namespace town {

std::shared_ptr<ActivateHudButton> ActivateHudButton::Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ActivateHudButton>(new ActivateHudButton());
    step->Parse(data, id, std::move(startConditions), originatedFromQuest);
    return step;
}

void ActivateHudButton::Handle(Session& /*session*/, SessionActionTracker& action,
                               const std::shared_ptr<KXGUIElement>& targetElement,
                               KXGUIScreen* /*containingScreen*/) const {
    // A missing target leaves the run requested, so a later call can still press the button; a run
    // past that state is ignored, which keeps the press to one.
    if (!targetElement || action.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    auto* button = dynamic_cast<KXGUIButton*>(targetElement.get());
    if (!button) {
        if (!loggedNotAButton)
            MVUtils::ErrorLog(
                Value("activate_hud_button: target " + Target() + " is not a button"));
        loggedNotAButton = true;
        return;
    }
    // Marked before the click, so that if a tap listener leads back here the run is no longer
    // requested and the button is not pressed again.
    action.MarkStarted();
    button->MockClick();
    action.MarkSucceeded();
}

}  // namespace town
