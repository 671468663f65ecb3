/*
 * Runs a dialog's opening slide and ties its scroll region to the dialog's life. Start switches
 * the buttons off and starts AnimateIn, whose completion calls SlideFinished to switch them on and
 * register the region. Muting is passed on to content in the region's portal, and the texture
 * library's showing flag is set on Start and cleared on Deactivate and OnDestroy.
 */
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ScrollRegion.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace town {

using platform::Vector3;

namespace {

// The main view's library; none once the main view has gone (the scene is torn down).
ZNTextureLibrary* MainLibrary() {
    GUIMainView* main = GUIMainView::CurrentInstance();
    return main ? main->Library() : nullptr;
}

void SetShowingDialog(bool showing) {
    if (ZNTextureLibrary* library = MainLibrary()) library->bShowingDialog = showing;
}

}  // namespace

void KXGUIScrollableDialog::KeepNonAtlasTextures(platform::SceneObject* object) {
    ZNTextureLibrary* library = MainLibrary();
    if (!object || !library) return;
    for (const auto& sprite : object->GetComponentsInChildren<ZNAtlasSprite>(false)) {
        // Counted per sprite, not per texture: three sprites with one texture add three uses,
        // matching a release by each.
        if (!sprite->nonAtlasName.empty())
            library->incrementTextureDuplicates(sprite->nonAtlasName);
    }
}

void KXGUIScrollableDialog::RegionReadyEvent::AddListener(
    const ReadyEventDispatcher::ListenerType& listener) {
    if (dialog_->region) dialog_->region->ReadyEvent.AddListener(listener);
}

void KXGUIScrollableDialog::RegionReadyEvent::RemoveListener(
    const ReadyEventDispatcher::ListenerType& listener) {
    if (dialog_->region) dialog_->region->ReadyEvent.RemoveListener(listener);
}

float KXGUIScrollableDialog::EaseOutBack(float a, float b, float t) {
    // Gives a at t = 0 and b at t = 1, overshooting in between: from 0 to 10 it is 10.5 at t = 0.5
    // and peaks near 10.7 around t = 0.61.
    const float u = t - 1.0f;
    return (b - a) * (u * u * (2.4f * u + 1.4f) + 1.0f) + a;
}

void KXGUIScrollableDialog::Start() {
    SetShowingDialog(true);
    if (GUIMainView* main = GUIMainView::GetInstance()) viewBounds = main->ViewBounds();
    // A "window" child that is not a KXGUIImage counts as missing.
    windowSprite = std::dynamic_pointer_cast<KXGUIImage>(FindChild("window"));
    EnableButtons(false);
    if (!windowSprite) {
        // Nothing to slide: the dialog is ready at once.
        SlideFinished();
        return;
    }
    // Pixels to world units: 600 pixels become 6.
    windowHeight = static_cast<float>(windowSprite->Height()) * 0.01f;
    windowPosition = windowSprite->WorldPosition();
    StartRoutine(AnimateIn(this, SLIDE_SECONDS, [this] { SlideFinished(); }));
}

void KXGUIScrollableDialog::SlideFinished() {
    EnableButtons(true);
    // Left until the slide is over because Register takes the marker's place from the region's
    // current world position, which would be wrong for a region still moving with the window.
    if (region) region->MatchAndRegister();
}

platform::Routine KXGUIScrollableDialog::AnimateIn(KXGUIScrollableDialog* dialog, double duration,
                                                   std::function<void()> completeAction) {
    const Vector3 end = dialog->windowPosition;
    // One window height below the view's bottom edge: with the edge at -4 and a height of 6, y
    // starts at -10.
    const Vector3 start(end.x, dialog->viewBounds.min().y - dialog->windowHeight, end.z);
    dialog->windowSprite->SetWorldPosition(start);
    double t = 0.0;
    while (t <= 1.0) {
        platform::Engine* engine = platform::Engine::Current();
        // t is the share of the duration that has passed: a frame of 0.1 s in a slide of 0.5 s
        // adds 0.2.
        t += (engine ? engine->deltaTime() : 0.0) / duration;
        const float u = static_cast<float>(t);
        dialog->windowSprite->SetWorldPosition(Vector3(EaseOutBack(start.x, end.x, u),
                                                       EaseOutBack(start.y, end.y, u),
                                                       EaseOutBack(start.z, end.z, u)));
        co_await platform::WaitForFrame{};
    }
    // The last step can run past t = 1, where the curve is slightly off b, so the window is set
    // exactly in place.
    dialog->windowSprite->SetWorldPosition(end);
    if (completeAction) completeAction();
}

void KXGUIScrollableDialog::ShowScrollRegion(bool visible) {
    if (region) region->SetActive(visible);
}

void KXGUIScrollableDialog::SetManagers(EntityManager* emgr, ResourceManager* resMgr,
                                        SoundEffectManager* sfxMgr, CostumeManager* cosMgr) {
    entityMgr = emgr;
    resourceMgr = resMgr;
    soundEffectMgr = sfxMgr;
    costumeMgr = cosMgr;
}

void KXGUIScrollableDialog::MuteButtons(bool mute) {
    KXGUIElement::MuteButtons(mute);
    if (!region || !region->region || !region->region->subView) return;
    // The marker and the list under it lie in the portal, outside the dialog's own subtree.
    platform::SceneObject* portal = region->region->subView->sceneObject();
    if (auto content = portal ? portal->GetComponentInChildren<KXGUIElement>(true) : nullptr)
        content->MuteButtons(mute);
}

void KXGUIScrollableDialog::SetMuted(bool value) {
    KXGUIElement::SetMuted(value);
    if (region) region->MuteButtons(value);
}

void KXGUIScrollableDialog::Setup() {
    if (!region) return;
    // The order matters: ResetScroll sets the minScroll that ResetToMinScroll moves to.
    region->ResetScroll();
    region->ResetToMinScroll();
}

void KXGUIScrollableDialog::Deactivate() {
    // A region that becomes ready after this calls none of the listeners added for this opening.
    if (region) region->ReadyEvent.ClearListeners();
    SetShowingDialog(false);
    KXGUIScreen::Deactivate();
}

void KXGUIScrollableDialog::OnDestroy() {
    if (region) {
        // Uses are added before the region is destroyed, since its OnDestroy clears the pointer
        // that leads to the portal.
        KeepNonAtlasTextures(region->sceneObject());
        // The list itself lies in the portal the library region owns.
        if (region->region && region->region->subView)
            KeepNonAtlasTextures(region->region->subView->sceneObject());
        if (!region->IsDestroyed()) platform::Component::Destroy(region.get());
    }
    // Repeated here for a dialog that is destroyed without Deactivate.
    SetShowingDialog(false);
    KXGUIScreen::OnDestroy();
}

}  // namespace town
