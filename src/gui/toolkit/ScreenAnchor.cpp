/*
 * Enabling queues the view's anchor snap, disabling withdraws it, and the node is placed when a
 * camera is passed in.
 */
#include "gui/toolkit/ScreenAnchor.h"

#include "gui/toolkit/GUIView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace town {

void ScreenAnchor::OnEnable() {
    if (!registerAnchorEvent) return;
    view = GUIView::GetParentView(transform());
    if (view != nullptr)
        view->AddRefreshEvent(RefreshQueue::Callback::Of(view, &GUIView::SnapAnchors));
}

void ScreenAnchor::OnDisable() {
    if (view != nullptr) {
        view->RemoveRefreshEvent(RefreshQueue::Callback::Of(view, &GUIView::SnapAnchors));
    }
}

void ScreenAnchor::SnapAnchor(platform::Camera* cam) {
    if (cam == nullptr) return;
    float x = PivotX(anchor);
    float y = PivotY(anchor);
    float camZ = cam->transform()->position().z;
    // The depth handed over is the camera's z negated, so a camera at z -10 asks for a point 10
    // units in front of it.
    platform::Vector3 p = cam->ViewportToWorldPoint(platform::Vector3(x, y, -camZ));
    transform()->SetPosition(platform::Vector3(p.x, p.y, camZ));
}

}  // namespace town
