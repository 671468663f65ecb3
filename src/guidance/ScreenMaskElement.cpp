/*
 * Builds a guidance step from its data and turns each requested run of it into a mask made by
 * ScreenMaskSpawn. Create fills the fields once; Handle is const and works on the tracker, element
 * and screen it is handed, so one step object can serve several runs. The radius is in pixels in
 * the data and in GUI units in the field: Create converts it one way and AddSettingsToDict the
 * other.
 */
#include "guidance/ScreenMaskElement.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/ScreenMaskSpawn.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/VisualSpawn.h"
#include "session/Session.h"

namespace town {

std::shared_ptr<ScreenMaskElement> ScreenMaskElement::Create(const DictPtr& data, uint32_t id,
                                                             ConditionPtr startConditions,
                                                             uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ScreenMaskElement>(new ScreenMaskElement());
    step->Parse(data, id, std::move(startConditions), originatedFromQuest);
    // The comma operator runs RequiredKey first and drops its result, so the key is checked before
    // LoadFloat reads it. A radius of 150 pixels is stored as 1.5.
    step->radius = ScreenMaskSpawn::RadiusFromPixels(
        (RequiredKey(data, "radius"), MVUtils::LoadFloat(data, "radius")));
    step->texture = MVUtils::TryLoadString(data, "texture");
    if (data->ContainsKey("offset"))
        step->offset = ReadOffsetValue(data, "offset", ScreenMaskSpawn::kPixelsToGui);
    return step;
}

DictPtr ScreenMaskElement::ToDict() const {
    DictPtr dict = UiTargetingSessionActionDefinition::ToDict();
    ScreenMaskSpawn::AddSettingsToDict(dict, radius, texture, offset);
    return dict;
}

void ScreenMaskElement::Handle(Session& session, SessionActionTracker& action,
                               const std::shared_ptr<KXGUIElement>& targetElement,
                               KXGUIScreen* containingScreen) const {
    // Spawn starts a requested run, so a further call for the same run ends here and adds no
    // second mask.
    if (action.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !targetElement) return;
    std::shared_ptr<KXGUIScreen> screen;
    if (containingScreen) {
        containingScreen->SetUsedInSessionAction(true);
        // Spawn wants shared ownership, so the raw pointer is turned into a share of the existing
        // owner; a fresh shared_ptr built from it would delete the screen twice.
        screen = std::static_pointer_cast<KXGUIScreen>(containingScreen->shared_from_this());
    }
    ScreenMaskSpawn::Spawn(ScreenMaskSpawn::ScreenMaskType::ELEMENT, *game,
                           action.shared_from_this(), targetElement, screen, nullptr, nullptr,
                           radius, offset, texture, DynamicScrolledSubTarget().has_value());
    UiTargetingSessionActionDefinition::Handle(session, action, targetElement, containingScreen);
}

}  // namespace town
