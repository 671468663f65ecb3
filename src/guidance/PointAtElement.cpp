/*
 * Puts an arrow on a GUI element once the element is ready to carry one. Create fills a template
 * arrow from the step's data, and Handle spawns a copy of it for a requested run. The checks in
 * Handle come before anything is changed, so a pass that stops early can simply be repeated later.
 */
#include "guidance/PointAtElement.h"

#include <utility>

#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "guidance/GuideArrow.h"
#include "guidance/SessionActionTracker.h"
#include "platform/engine/SceneObject.h"
#include "session/Session.h"

namespace town {

namespace {
// An active object at or below the node whose name holds the pointer's.
bool HoldsPointer(const platform::SceneObject& object) {
    // An inactive node hides its whole subtree from the search, so a pointer below it does not
    // prevent a new arrow.
    if (!object.activeSelf()) return false;
    // A substring match, so a name with something added, such as "TutorialPointer(Clone)", is
    // found too.
    if (object.name().find(PointAtElement::POINTER_NAME) != std::string::npos) return true;
    for (const platform::SceneObjectPtr& child : object.children())
        if (child && HoldsPointer(*child)) return true;
    return false;
}
}  // namespace

PointAtElement::PointAtElement() : pointer(std::make_unique<GuideArrow>()) {}

// Defined here because the header only declares GuideArrow, and unique_ptr needs the full type to
// delete it.
PointAtElement::~PointAtElement() = default;

// The template's lengths are scaled by 0.01, so 50 pixels are kept as 0.5 GUI units.
std::shared_ptr<PointAtElement> PointAtElement::Create(const DictPtr& data, uint32_t id,
                                                       ConditionPtr startConditions,
                                                       uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<PointAtElement>(new PointAtElement());
    step->Parse(data, id, std::move(startConditions), originatedFromQuest);
    // Pixels, stored in GUI units.
    step->pointer->Parse(data, false, platform::Vector3(), 0.01f);
    return step;
}

DictPtr PointAtElement::ToDict() const {
    DictPtr dict = UiTargetingSessionActionDefinition::ToDict();
    pointer->AddToDict(dict);
    return dict;
}

void PointAtElement::Handle(Session& session, SessionActionTracker& action,
                            const std::shared_ptr<KXGUIElement>& targetElement,
                            KXGUIScreen* containingScreen) const {
    if (action.Status() != SessionActionTracker::StatusCode::REQUESTED) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    // A target out of good state leaves the run requested: it is looked at again next pass.
    if (!game || !GuideArrow::ElementIsInGoodState(targetElement.get())) return;
    // Relies on the good-state check above before dereferencing the element and its scene object.
    if (HoldsPointer(*targetElement->sceneObject())) return;
    std::shared_ptr<KXGUIScreen> screen;
    if (containingScreen) {
        containingScreen->SetUsedInSessionAction(true);
        screen = std::static_pointer_cast<KXGUIScreen>(containingScreen->shared_from_this());
    }
    // shared_from_this needs a tracker owned by a shared_ptr, as GuidanceSteps::Instantiate makes
    // it; the screen may be null here.
    pointer->Spawn(*game, action.shared_from_this(), targetElement, screen);
    UiTargetingSessionActionDefinition::Handle(session, action, targetElement, containingScreen);
}

}  // namespace town
