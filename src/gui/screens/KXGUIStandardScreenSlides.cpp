// The HUD's slide out and slide in, serialised by the interpolator's lock.
#include <string>

#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"

namespace town {

namespace {

// Seconds a full slide takes. The routines add frame time divided by this, so a frame of 0.03 s
// moves a hide on by 0.1 and a show by 0.15.
constexpr float kHideDuration = 0.3f;
constexpr float kShowDuration = 0.2f;
// GUI world units an element travels from its place when the HUD hides.
constexpr float kSlideDistance = 2.0f;
// The one native element a hide leaves active. It holds the quest marker, whose renderers are
// switched separately.
const char* const kUpperLeft = "upperleft";

float FrameTime() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

void SetRenderer(platform::SceneObject& object, bool on) {
    if (auto renderer = object.GetComponent<platform::Renderer>()) renderer->SetEnabled(on);
}

}  // namespace

// An interp of 0 puts each element at its origin and 1 at its target, with the curve applied to
// each axis on its own. A show runs the same curve backwards, from 1 to 0.
void KXGUIStandardScreen::Interpolator::UpdateUIEasing(
    const std::map<std::string, Positioning>& positionings, float interp,
    Easing::Method easingMethod) {
    for (const auto& [name, entry] : positionings) {
        if (entry.element == nullptr) continue;
        const platform::Vector3 at(easingMethod(entry.origin.x, entry.target.x, interp),
                                   easingMethod(entry.origin.y, entry.target.y, interp),
                                   easingMethod(entry.origin.z, entry.target.z, interp));
        // An element with a GUI component is moved through that component; a plain scene object
        // has only its transform to set.
        if (auto element = entry.element->GetComponent<KXGUIElement>())
            element->SetWorldPosition(at);
        else
            entry.element->transform().SetPosition(at);
    }
}

// Must run while the elements stand at rest, because their current positions become the origins
// each show returns to. Targets point away from the average position: with the centre at (0,0,0),
// an element at (3,4,0) has length 5 and direction (0.6,0.8,0), so its target is (4.2,5.6,0).
void KXGUIStandardScreen::SetupTweeningParams() {
    didSetupTweeningParams = true;
    platform::Vector3 centre;
    for (platform::SceneObject* element : nativeElements) centre += element->transform().position();
    if (!nativeElements.empty()) centre = centre / static_cast<float>(nativeElements.size());
    elementPositionings.clear();
    for (platform::SceneObject* element : nativeElements) {
        const platform::Vector3 origin = element->transform().position();
        const platform::Vector3 offset = origin - centre;
        const float length = offset.magnitude();
        // An element exactly at the centre has no direction to leave in; its target equals its
        // origin and it stays put, without a division by zero.
        const platform::Vector3 direction = length > 0.0f ? offset / length : platform::Vector3();
        elementPositionings[element->name()] =
            Positioning{element, origin, origin + direction * kSlideDistance};
    }
}

// Switches renderers and leaves the active states alone. A HUD without the upper left element or
// its marker is left unchanged.
void KXGUIStandardScreen::QuestMarkerRenderers(bool on) {
    platform::SceneObject* upperLeft = nullptr;
    for (platform::SceneObject* element : nativeElements)
        if (element->name() == kUpperLeft) upperLeft = element;
    if (upperLeft == nullptr) return;
    platform::SceneObjectPtr marker = upperLeft->Find("quest_marker");
    if (!marker) return;
    for (const platform::SceneObjectPtr& tracker : marker->children()) {
        SetRenderer(*tracker, on);
        if (platform::SceneObjectPtr background = tracker->FindInChildren("questbackground"))
            SetRenderer(*background, on);
    }
}

// A slide-in may end after the session replaced its game (a pause's reload during a dialog
// visit): the rows open on the current game's managers.
void KXGUIStandardScreen::ShowWidgetRows() {
    if (inventory == nullptr) return;
    FollowTheGame();
    // Rows the user closed stay closed when the HUD comes back.
    if (userClosedWishList)
        inventory->CloseRows();
    else
        inventory->ActivateAllTabs();
}

// On an inactive HUD the request is dropped: isUiOn keeps its value and the post-hide callback
// does not run.
void KXGUIStandardScreen::StartHide() {
    if (sceneObject()->activeInHierarchy()) StartRoutine(HideRoutine(this));
}

void KXGUIStandardScreen::StartShow() {
    if (sceneObject()->activeInHierarchy()) StartRoutine(ShowRoutine(this));
}

platform::Routine KXGUIStandardScreen::HideRoutine(KXGUIStandardScreen* hud) {
    if (!hud->isUiOn) co_return;
    // Remembered before the first wait, so that a show requested during the waits can be noticed
    // afterwards.
    const int32_t shows = hud->showRequests;
    while (hud->uiInterpolator.IsLocked()) co_await platform::WaitForFrame{};
    if (!hud->questMarkersDoneAnimating) {
        hud->questInterp = 1.0f;
        co_await platform::WaitForFrame{};
    }
    // A show asked for while this hide waited for the column wins: the HUD stays.
    if (hud->showRequests != shows) co_return;
    hud->uiInterpolator.Lock();
    // Checked again under the lock, since another hide may have finished during the waits.
    if (!hud->isUiOn) {
        hud->uiInterpolator.Unlock();
        co_return;
    }
    // Cleared before the slide, so a second hide returns at once while a new show passes its first
    // check and waits for the lock.
    hud->isUiOn = false;
    if (hud->inventory) hud->inventory->CloseRows();
    hud->DeactivateWendleUI();
    float interp = 0.0f;
    do {
        interp += FrameTime() / kHideDuration;
        Interpolator::UpdateUIEasing(hud->elementPositionings, interp, Easing::EaseInBack);
        co_await platform::WaitForFrame{};
    } while (interp <= 1.0f);
    // Deactivated only after the slide, as the elements must stay visible while they move.
    for (platform::SceneObject* element : hud->nativeElements)
        if (element->name() != kUpperLeft) element->SetActive(false);
    hud->QuestMarkerRenderers(false);
    hud->isUiOn = false;
    // Runs with the lock still held, so a show started from the callback waits until this hide has
    // finished.
    if (hud->postHideCallback) hud->postHideCallback();
    hud->uiInterpolator.Unlock();
}

platform::Routine KXGUIStandardScreen::ShowRoutine(KXGUIStandardScreen* hud) {
    if (hud->isUiOn) co_return;
    while (hud->uiInterpolator.IsLocked()) co_await platform::WaitForFrame{};
    if (!hud->questMarkersDoneAnimating) {
        hud->questInterp = 1.0f;
        co_await platform::WaitForFrame{};
    }
    hud->uiInterpolator.Lock();
    // Another show may have finished during the wait; then only the colliders are registered again
    // and nothing slides.
    if (hud->isUiOn) {
        hud->ReregisterColliders();
        hud->uiInterpolator.Unlock();
        co_return;
    }
    hud->SetActive(true);
    hud->HideZeroQuestCount();
    hud->ShowHelpDeskNotification();
    hud->QuestMarkerRenderers(true);
    if (auto fish =
            std::dynamic_pointer_cast<KXGUIAtlasImage>(hud->FindChild("edit_mode_fish_person"));
        fish && fish->IsActive())
        fish->SetTextureFromAtlas("EditMode_FishPerson", true, false, true, false, false, 0.0f);
    hud->ResetCommunityImage(hud->ShouldCommunityShow());
    // Buttons stay off while they move and come back on after the last step.
    hud->EnableButtons(false);
    hud->isUiOn = true;
    hud->DeactivateQuestScrollButtons();
    if (Session::InFriendsGame())
        hud->DeactivateNonWendleUI();
    else
        hud->DeactivateWendleUI();
    hud->ShowWidgetRows();
    float interp = 1.0f;
    do {
        // Clamped so the loop ends on exactly 0. With frames of 0.05 s the steps are 0.75, 0.5,
        // 0.25 and 0.
        interp = std::max(0.0f, interp - FrameTime() / kShowDuration);
        Interpolator::UpdateUIEasing(hud->elementPositionings, interp, Easing::EaseInBack);
        co_await platform::WaitForFrame{};
    } while (interp > 0.0f);
    // Puts each element back on its recorded origin, so repeated slides leave no drift.
    Interpolator::UpdateUIEasing(hud->elementPositionings, 0.0f, Easing::Linear);
    hud->ShowWidgetRows();
    hud->EnableButtons(true);
    hud->ResetCommunityImage(hud->ShouldCommunityShow());
    hud->isUiOn = true;
    hud->ReregisterColliders();
    hud->uiInterpolator.Unlock();
}

}  // namespace town
