/*
 * Gives a scroll region its own camera viewport, touch world and touch history inside a parent
 * view. SetPortal stores the rectangle, and ResizePortal turns it, through the parent's camera,
 * into this camera's viewport and pixel scale. Touches arrive in TouchEvent, which hit-tests this
 * portal, adds the region to the hits and routes them with the inherited UpdateAndSendEvent.
 */
#include "gui/toolkit/GUISubView.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town {

GUISubView* GUISubView::Create(platform::Transform* parent) {
    platform::SceneObjectPtr object = platform::SceneObject::Create("GUISubView");
    object->SetName("GUISubView_" + std::to_string(static_cast<uint32_t>(object->GetInstanceID())));
    if (parent != nullptr) object->SetParent(parent->sceneObject(), false);
    object->SetLayer(platform::LayerMask::kGui);
    // _2DWorld() only looks a world up and never adds one, so it has to be put on here.
    object->AddComponent<ZN2DWorld>();
    auto cam = object->AddComponent<platform::Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 0.0f;
    cam->farClipPlane = 20.0f;
    cam->clearFlags = platform::CameraClearFlags::Depth;
    cam->cullingMask = platform::LayerMask::MaskOf(platform::LayerMask::kGui);
    return object->AddComponent<GUISubView>().get();
}

platform::Transform* GUISubView::tform() {
    if (region != nullptr)
        if (platform::Transform* placed = region->tform()) return placed;
    return transform();
}

GUIView* GUISubView::ParentView() {
    if (parentView_ == nullptr) {
        platform::Transform* up = transform() == nullptr ? nullptr : transform()->parent();
        // The search starts above this node, since from the node itself it would find this view.
        parentView_ = GetParentView(up);
    }
    return parentView_;
}

bool GUISubView::ContainsPoint(platform::Vector2 point) const {
    return point.x >= viewRect.x && point.x <= viewRect.x + viewRect.width &&
           point.y >= viewRect.y && point.y <= viewRect.y + viewRect.height;
}

void GUISubView::SetPortal(const platform::Rect& p) {
    viewRect = p;
    ResizePortal();
}

bool GUISubView::TouchEvent(Quen::ZNEvent& evt) {
    return UpdateAndSendEvent(evt, RayHit(evt.position)).used;
}

void GUISubView::ResizePortal() {
    GUIView* parent = ParentView();
    platform::Camera* parentCam = parent == nullptr ? nullptr : parent->Cam();
    platform::Camera* cam = Cam();
    // The rectangle given to SetPortal stays stored, so a later resize can still apply it.
    if (parentCam == nullptr || cam == nullptr) return;
    platform::Vector3 high = parentCam->WorldToViewportPoint(
        platform::Vector3(viewRect.x + viewRect.width, viewRect.y + viewRect.height, 0.0f));
    platform::Vector3 low =
        parentCam->WorldToViewportPoint(platform::Vector3(viewRect.x, viewRect.y, 0.0f));
    cam->rect = platform::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    // A portal half as high as a 600-pixel screen gets 0.5 * 600 * 0.01 = 3. The base call divides
    // this by the resolution factor, so it must be set first.
    pixelScale = cam->rect.height * static_cast<float>(platform::Screen::height()) * 0.01f;
    GUIView::ResizePortal();
}

std::vector<Quen::ITouchable*>& GUISubView::RayHit(platform::Vector2 pos) {
    GUIView::RayHit(pos);
    // Added last, so at equal depth the portal's own touchables are offered the event before the
    // region.
    if (region != nullptr) targets.push_back(region);
    return targets;
}

void GUISubView::OnDisable() {
    parentView_ = nullptr;
    GUIView::OnDisable();
}

void GUISubView::OnDestroy() {
    if (GUIMainView* main = GUIMainView::CurrentInstance()) main->RemoveSubView(this);
}

}  // namespace town
