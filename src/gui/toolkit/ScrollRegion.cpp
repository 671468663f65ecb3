/*
 * Ties a node to a sub view that shows its content inside a rectangle. Enabling listens for the
 * main view's start, which creates the sub view the first time and attaches the kept one again
 * later. The sub view's own start binds it to the region and sizes it, and ReadyEvent waits for
 * both starts. Disabling detaches and deactivates the sub view but keeps it; OnDestroy is what
 * destroys it.
 */
#include "gui/toolkit/ScrollRegion.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"

namespace town {

platform::Transform* ScrollRegion::tform() {
    if (_tform == nullptr) _tform = transform();
    return _tform;
}

platform::Transform* ScrollRegion::SubViewTform() {
    return subView == nullptr ? nullptr : subView->transform();
}

bool ScrollRegion::Visible() {
    platform::Camera* cam = subView == nullptr ? nullptr : subView->Cam();
    return cam != nullptr && cam->enabled();
}

void ScrollRegion::SetVisible(bool visible) {
    if (subView == nullptr) return;
    for (const auto& body : subView->sceneObject()->GetComponentsInChildren<ZN2DBody>())
        body->SetEnabled(visible);
    if (platform::Camera* cam = subView->Cam()) cam->SetEnabled(visible);
}

platform::Bounds ScrollRegion::GetTotalBounds() {
    return subView == nullptr ? platform::Bounds() : subView->GetTotalBounds();
}

platform::Vector3 ScrollRegion::ScreenToWorld(platform::Vector2 pos) {
    if (subView == nullptr) return platform::Vector3(pos.x, pos.y, 0.0f);
    platform::Vector3 world = subView->ScreenToWorld(platform::Vector3(pos.x, pos.y, 0.0f));
    world.z = subView->transform()->position().z;
    return world;
}

void ScrollRegion::MatchSubView() {
    platform::Vector3 at = tform()->position();
    // Size is in GUI pixels at 100 to the world unit: the default 200 by 100 gives a rectangle 2
    // wide and 1 high.
    worldRect = platform::Rect(at.x, at.y, size.x * 0.01f, size.y * 0.01f);
    if (subView != nullptr) subView->SetPortal(worldRect);
}

void ScrollRegion::ResetContents(Quen::ZNEvent& evt) {
    // Overwrites the type in the caller's own event, which stays RESET after the call, even with
    // no sub view.
    evt.type = Quen::ZNEvent::RESET;
    if (subView != nullptr) subView->TouchEvent(evt);
}

void ScrollRegion::MoveChildrenToSubView() {
    platform::Transform* portal = SubViewTform();
    if (portal == nullptr) return;
    // A copy: re-parenting changes the list being walked.
    const std::vector<platform::SceneObjectPtr> children = sceneObject()->children();
    for (const platform::SceneObjectPtr& child : children) {
        // The sub view's object may itself be a child of the region, and it cannot be placed below
        // itself.
        if (child.get() == subView->sceneObject()) continue;
        // Each child is switched off for the move and on again after it, so one that was inactive
        // arrives active.
        child->SetActive(false);
        child->SetParent(portal->sceneObject());
        child->SetActive(true);
    }
}

void ScrollRegion::CreateSubView() {
    subView = mainView->CreateSubView();
    subView->ReadyEvent.AddListener(
        ReadyEventDispatcher::ListenerType::Of(this, &ScrollRegion::SubViewStarted));
}

void ScrollRegion::SendPostInitializationReadyEvent() {
    // Both start handlers end here, so whichever comes second fires the event. Neither flag is
    // cleared on disabling.
    if (mainViewReady && subViewReady) ReadyEvent.FireEvent();
}

void ScrollRegion::MainViewStarted() {
    mainViewReady = true;
    if (subView == nullptr) {
        CreateSubView();
    } else {
        subView->sceneObject()->SetActiveRecursively(true);
        mainView->AddSubView(subView);
        // The touch registration is keyed by the instance id of the region's object; OnDisable
        // takes it back with the same id.
        subView->RegisterTouchable(tform()->sceneObject()->GetInstanceID(), this);
    }
    SendPostInitializationReadyEvent();
}

void ScrollRegion::SubViewStarted() {
    subViewReady = true;
    subView->SetRegion(this);
    MatchSubView();
    SendPostInitializationReadyEvent();
}

void ScrollRegion::OnEnable() {
    mainView = GUIMainView::GetInstance();
    if (mainView == nullptr) return;
    mainView->ReadyEvent.AddListener(
        ReadyEventDispatcher::ListenerType::Of(this, &ScrollRegion::MainViewStarted));
}

void ScrollRegion::OnDisable() {
    if (mainView == nullptr) return;
    mainView->ReadyEvent.RemoveListener(
        ReadyEventDispatcher::ListenerType::Of(this, &ScrollRegion::MainViewStarted));
    if (subView == nullptr) return;
    mainView->RemoveSubView(subView);
    subView->sceneObject()->SetActiveRecursively(false);
    subView->UnregisterTouchable(tform()->sceneObject()->GetInstanceID());
}

void ScrollRegion::OnDestroy() {
    if (subView == nullptr) return;
    if (subView->sceneObject() != nullptr) platform::SceneObject::Destroy(subView->sceneObject());
    subView = nullptr;
}

}  // namespace town
