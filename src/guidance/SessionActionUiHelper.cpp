/*
 * Connects a requested step with the screens now shown. Text prompts go to the screens directly;
 * steps with a targeting keyword first need the element that carries their target id, which
 * FindTarget looks up on each screen. The definition's Handle then does the work on that element,
 * or on a part of it when the step names a sub-target. A step whose target is on none of the
 * screens is left as it is.
 */
#include "guidance/SessionActionUiHelper.h"

#include <algorithm>

#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/TextPrompt.h"
#include "guidance/UiTargetingSessionActionDefinition.h"

namespace town {

const std::vector<std::string>& SessionActionUiHelper::APPLICABLE_TARGETING_TYPES() {
    // Built on the first call and kept for the program's life, so callers may hold the returned
    // reference.
    static const std::vector<std::string> types = {
        "activate_hud_button", "quest_reminder",     "tutorial_hand_pointer",
        "point_at_element",    "screenmask_element",
    };
    return types;
}

const std::vector<std::string>& SessionActionUiHelper::APPLICABLE_GENERAL_TYPES() {
    static const std::vector<std::string> types = {"text_prompt"};
    return types;
}

std::shared_ptr<KXGUIElement> SessionActionUiHelper::FindTarget(KXGUIScreen& screen,
                                                                std::string_view sessionActionId) {
    // The ordinary search of the screen wins; the scroll region is searched only when that finds
    // nothing and the screen is a scrollable dialog with a marker.
    if (auto found = screen.FindChildSessionActionId(sessionActionId, false)) return found;
    auto* dialog = dynamic_cast<KXGUIScrollableDialog*>(&screen);
    if (!dialog || !dialog->region || !dialog->region->subViewMarker) return nullptr;
    // From the last active element below the marker back to the second: the first of them (the
    // marker's own element when it has one) is not looked at.
    const KXGUIElement& marker = *dialog->region->subViewMarker;
    auto found = marker.FindLastChildSessionActionId(sessionActionId);
    // With active elements A, B and C, a match at both B and C gives C, while a match at A alone
    // gives null.
    if (!found || found == marker.FirstActiveElement()) return nullptr;
    return found;
}

void SessionActionUiHelper::HandleCommonSessionActions(
    Session& session, const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
    SessionActionTracker& action) {
    const std::string& type = action.Definition()->Type();
    // A prompt is recognised by its class, not by its type keyword, and needs no target element.
    if (auto prompt = std::dynamic_pointer_cast<const TextPrompt>(action.Definition())) {
        for (const auto& screen : screens)
            if (screen) prompt->Handle(session, action, screen.get());
        return;
    }
    const auto& targeting = APPLICABLE_TARGETING_TYPES();
    if (std::find(targeting.begin(), targeting.end(), type) == targeting.end()) return;
    auto definition =
        std::dynamic_pointer_cast<const UiTargetingSessionActionDefinition>(action.Definition());
    // Its missing target was logged as it was read; it waits until its quest ends it.
    if (!definition || definition->Target().empty()) return;
    for (const auto& screen : screens) {
        if (!screen) continue;
        // The loop does not stop at the first hit: when two screens hold the target, Handle is
        // called for both.
        std::shared_ptr<KXGUIElement> found = FindTarget(*screen, definition->Target());
        if (!found) continue;
        if (definition->DynamicSubTarget()) {
            definition->Handle(
                session, action,
                found->FindDynamicSubElementSessionActionId(*definition->DynamicSubTarget(), false),
                screen.get());
        } else if (definition->DynamicScrolledSubTarget()) {
            auto* slotted = dynamic_cast<KXGUISlottedScrollableDialog*>(found.get());
            // Only a slotted dialog can look up a scrolled slot; another kind of element under
            // that id is passed over and the next screen is tried.
            if (!slotted) continue;
            // The dialog answers once the slot exists, maybe on a later frame, when the run or
            // the screen may be gone.
            std::weak_ptr<KXGUIScreen> holder = screen;
            std::weak_ptr<SessionActionTracker> held = action.weak_from_this();
            // The callback shares the definition, so it stays alive even if the tracker goes
            // first. The session is captured by plain reference and must still exist when the
            // dialog answers.
            slotted->FindDynamicSubElementInScrollRegionSessionActionIdAsync(
                *definition->DynamicScrolledSubTarget(),
                [&session, definition, held, holder](KXGUIElement* slot) {
                    std::shared_ptr<KXGUIScreen> owner = holder.lock();
                    std::shared_ptr<SessionActionTracker> run = held.lock();
                    if (!owner || !run || !slot) return;
                    definition->Handle(
                        session, *run,
                        std::static_pointer_cast<KXGUIElement>(slot->shared_from_this()),
                        owner.get());
                });
        } else {
            definition->Handle(session, action, found, screen.get());
        }
    }
}

}  // namespace town
