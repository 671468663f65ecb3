/*
 * Turns finger gestures into Quen::ZNEvent objects and routes them. Fingers forwards the
 * recogniser's callbacks, the gesture methods keep currentFinger and startPosition up to date, and
 * BroadcastEvent offers an event to the hit elements before the final listener gets it unused.
 * Pinch events skip the elements and go straight to the final listener. A static pointer holds the
 * one accepted view: OnEnable claims it and subscribes to gestures, OnDisable unsubscribes, and
 * OnDestroy or the destructor gives it up. Sub-views are listed here, so that they take part in
 * hit tests and are stacked behind one another.
 */
#include "gui/toolkit/GUIMainView.h"

#include <algorithm>

#include "foundation/MVUtils.h"
#include "gui/toolkit/GUISubView.h"
#include "gui/toolkit/LibraryComponents.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

namespace {

// Returned by reference so that SetInstance and the teardown paths can write it. It owns nothing,
// so a dying view has to clear it.
GUIMainView*& Instance() {
    static GUIMainView* instance = nullptr;
    return instance;
}

}  // namespace

// The recogniser's callbacks, forwarded to the view.
class GUIMainView::Fingers : public platform::GestureListener {
  public:
    explicit Fingers(GUIMainView& view) : view_(view) {}
    void FingerDown(int i, platform::Vector2 p) override { view_.FingerDown(i, p); }
    void FingerUp(int i, platform::Vector2 p, float t) override { view_.FingerUp(i, p, t); }
    void Tap(platform::Vector2 p) override { view_.Tap(p); }
    void LongPress(platform::Vector2 p) override { view_.LongPress(p); }
    void DragBegin(platform::Vector2 p, platform::Vector2 s) override { view_.DragBegin(p, s); }
    void DragMove(platform::Vector2 p, platform::Vector2 d) override { view_.DragMove(p, d); }
    void DragStationary(platform::Vector2 p) override { view_.DragStationary(p); }
    void DragEnd(platform::Vector2 p) override { view_.DragEnd(p); }
    void PinchBegin(platform::Vector2 a, platform::Vector2 b) override { view_.PinchBegin(a, b); }
    void PinchMove(platform::Vector2 a, platform::Vector2 b, float d) override {
        view_.PinchMove(a, b, d);
    }
    void PinchEnd(platform::Vector2 a, platform::Vector2 b) override { view_.PinchEnd(a, b); }

  private:
    // Stays valid because the view owns this object through fingers_.
    GUIMainView& view_;
};

// Zero until Start sets it; up to then the smallest movement counts as leaving the radius in
// DragMove.
float GUIMainView::FINGER_DRAG_RADIUS_SQR = 0.0f;

GUIMainView::GUIMainView() : fingers_(std::make_unique<Fingers>(*this)) {}

GUIMainView::~GUIMainView() {
    // Must come before fingers_ is destroyed, since the host was given a raw pointer to it.
    RegisterFingers(false);
    if (Instance() == this) Instance() = nullptr;
}

GUIMainView* GUIMainView::CurrentInstance() {
    GUIMainView* current = Instance();
    return current != nullptr && !current->IsDestroyed() ? current : nullptr;
}

GUIMainView* GUIMainView::GetInstance() {
    if (Instance() != nullptr) return Instance();
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    if (scene == nullptr) return nullptr;
    // A view found in the scene is returned without being stored; it becomes the set one through
    // its own OnEnable.
    if (auto existing = scene->FindComponentOfType<GUIMainView>()) return existing.get();
    MVUtils::WarningLog(Value("No GUIMainView in scene, creating one"));
    platform::SceneObjectPtr object = FromTemplate();
    if (!object) object = platform::SceneObject::Create(kObjectName);
    object->SetName(kObjectName);
    object->SetLayer(platform::LayerMask::kGui);
    // What the template leaves out is made here, the view last so that it finds the rest.
    if (!object->GetComponent<ZN2DWorld>()) object->AddComponent<ZN2DWorld>();
    if (!object->GetComponent<platform::Camera>()) {
        auto cam = object->AddComponent<platform::Camera>();
        cam->orthographic = true;
        cam->nearClipPlane = 0.0f;
        cam->farClipPlane = 20.0f;
        cam->clearFlags = platform::CameraClearFlags::Depth;
        cam->cullingMask = platform::LayerMask::MaskOf(platform::LayerMask::kGui);
        cam->depth = kCameraDepth;
    }
    if (!object->GetComponent<GUIMainView>()) object->AddComponent<GUIMainView>();
    // Nothing here stores the new view. OnEnable does so through SetInstance, so the result is
    // null if that has not happened by now.
    return Instance();
}

std::shared_ptr<platform::SceneObject> GUIMainView::FromTemplate() {
    LibraryComponents::Register();
    auto found = platform::Resources::Load<platform::ObjectTemplate>(kTemplatePath);
    if (!found) return nullptr;
    return platform::Instantiator::Instantiate(found);
}

bool GUIMainView::SetInstance(GUIMainView* inst) {
    // Setting the current view again succeeds. Null differs from a set view and is refused, so
    // this cannot be used to clear it.
    if (Instance() != nullptr && Instance() != inst) return false;
    Instance() = inst;
    return true;
}

void GUIMainView::ClearFinalEventListener() {
    FinalEventListener.ClearListeners();
    pauseFinalEventListener = false;
}

float GUIMainView::EffectiveDPI() {
    float dpi = platform::Screen::dpi();
    if (dpi == 0.0f) dpi = DESKTOP_DPI_GUESS;
    // At 320 dpi a 1280 x 720 screen gives 160, because 720 is not above 799, while 1920 x 1080
    // stays at 320.
    if (!(platform::Screen::height() > 799 && platform::Screen::width() > 799)) dpi /= 2.0f;
    return dpi;
}

void GUIMainView::RegisterFingers(bool active) {
    platform::EngineHost* host = platform::EngineHost::Current();
    // Repeating a state does nothing, so OnDisable and the destructor can both unsubscribe.
    // Without a host subscribed_ stays as it was, and a later call can still take effect.
    if (host == nullptr || active == subscribed_) return;
    if (active) {
        host->gestures().Subscribe(fingers_.get());
    } else {
        host->gestures().Unsubscribe(fingers_.get());
    }
    subscribed_ = active;
}

void GUIMainView::SendToFinalListener(Quen::ZNEvent& evt) {
    if (!pauseFinalEventListener) FinalEventListener.FireEvent(evt);
}

void GUIMainView::BroadcastEvent(platform::Vector2 pos, Quen::ZNEvent::TYPE type,
                                 std::optional<platform::Vector2> delta) {
    // This is the shared targets list, not a copy: another RayHit changes it, so it serves this
    // event only.
    std::vector<Quen::ITouchable*>& hits = RayHit(pos);
    Quen::ZNEvent evt;
    evt.type = type;
    evt.startPosition = pos;
    evt.position = pos;
    if (delta) evt.deltaPosition = *delta;
    Quen::ZNEvent& out = UpdateAndSendEvent(evt, hits);
    if (!out.used) SendToFinalListener(out);
}

void GUIMainView::FingerDown(int fingerIndex, platform::Vector2 pos) {
    // The first finger owns the touch. Others are ignored until FingerUp of that same finger, a
    // tap, a drag end or a pinch clears it.
    if (currentFinger) return;
    currentFinger = fingerIndex;
    BroadcastEvent(pos, Quen::ZNEvent::TOUCH_BEGIN);
}

void GUIMainView::FingerUp(int fingerIndex, platform::Vector2 pos, float) {
    if (!currentFinger || *currentFinger != fingerIndex) return;
    // Sent before the reset, so receivers still see currentFinger set during TOUCH_END.
    BroadcastEvent(pos, Quen::ZNEvent::TOUCH_END);
    currentFinger.reset();
}

void GUIMainView::Tap(platform::Vector2 pos) {
    currentFinger.reset();
    startPosition.reset();
    BroadcastEvent(pos, Quen::ZNEvent::TAP);
}

void GUIMainView::LongPress(platform::Vector2 pos) { BroadcastEvent(pos, Quen::ZNEvent::HOLD); }

// Sends no event; storing the start arms the single RESET in DragMove.
void GUIMainView::DragBegin(platform::Vector2, platform::Vector2 startPos) {
    startPosition = startPos;
}

void GUIMainView::DragMove(platform::Vector2 pos, platform::Vector2 delta) {
    if (startPosition) {
        platform::Vector2 moved(pos.x - startPosition->x, pos.y - startPosition->y);
        // With a radius of 80 pixels the limit is 6400: a move of (50, 60) gives 6100 and stays
        // inside, (60, 60) gives 7200 and leaves it.
        if (moved.sqrMagnitude() > FINGER_DRAG_RADIUS_SQR) {
            // Tested at the start of the drag, so that the elements first touched get the RESET,
            // not those now under the finger.
            std::vector<Quen::ITouchable*>& hits = RayHit(*startPosition);
            Quen::ZNEvent reset;
            reset.type = Quen::ZNEvent::RESET;
            reset.position = pos;
            reset.startPosition = pos;
            reset.deltaPosition = delta;
            // Unlike in BroadcastEvent, an unused RESET is not passed on to the final listener.
            UpdateAndSendEvent(reset, hits);
            // Clearing the start keeps the RESET to one per drag.
            startPosition.reset();
        }
    }
    // Sent for each move, also while the finger is still inside the radius.
    BroadcastEvent(pos, Quen::ZNEvent::TOUCH_MOVE, delta);
}

void GUIMainView::DragStationary(platform::Vector2 pos) {
    BroadcastEvent(pos, Quen::ZNEvent::TOUCH_STAY);
}

void GUIMainView::DragEnd(platform::Vector2) {
    currentFinger.reset();
    startPosition.reset();
}

void GUIMainView::PinchBegin(platform::Vector2 pos1, platform::Vector2 pos2) {
    BroadcastEvent(pos1, Quen::ZNEvent::RESET);
    BroadcastEvent(pos2, Quen::ZNEvent::RESET);
    // With no current finger, a later FingerUp from either pinching finger is ignored and sends no
    // TOUCH_END.
    currentFinger.reset();
    startPosition.reset();
    // A first PINCH with distance 0 tells the final listener that the pinch has begun.
    PinchMove(pos1, pos2, 0.0f);
}

void GUIMainView::PinchMove(platform::Vector2 pos1, platform::Vector2 pos2, float delta) {
    Quen::ZNEvent evt;
    evt.type = Quen::ZNEvent::PINCH;
    evt.startPosition = pos1;
    evt.position = pos2;
    // The event carries both fingers: start is the first, position the second and delta the way
    // between them, so (100, 200) and (300, 260) give (200, 60).
    evt.deltaPosition = platform::Vector2(pos2.x - pos1.x, pos2.y - pos1.y);
    evt.distance = delta;
    SendToFinalListener(evt);
}

void GUIMainView::PinchEnd(platform::Vector2 pos1, platform::Vector2 pos2) {
    Quen::ZNEvent evt;
    evt.type = Quen::ZNEvent::TOUCH_END;
    evt.startPosition = pos1;
    evt.position = pos2;
    evt.deltaPosition = platform::Vector2(pos1.x - pos2.x, pos1.y - pos2.y);
    SendToFinalListener(evt);
}

platform::Bounds GUIMainView::ViewBounds() {
    platform::Camera* cam = Cam();
    platform::Bounds bounds;
    if (cam == nullptr) return bounds;
    platform::Vector3 low = cam->ViewportToWorldPoint(platform::Vector3(0, 0, cam->nearClipPlane));
    platform::Vector3 high = cam->ViewportToWorldPoint(platform::Vector3(1, 1, cam->farClipPlane));
    // The corners are ordered per axis, because a turned camera can make the viewport's low corner
    // the larger one in world space.
    bounds.SetMinMax(platform::Vector3::Min(low, high), platform::Vector3::Max(low, high));
    return bounds;
}

GUISubView* GUIMainView::CreateSubView() {
    GUISubView* sub = GUISubView::Create(transform());
    platform::Camera* main = Cam();
    platform::Camera* subCam = sub->Cam();
    // Counted before the new view is listed: with a main depth of 100 the first sub-view gets 101
    // and the second 102.
    subCam->depth = main->depth + 1.0f + static_cast<float>(subViews.size());
    platform::Vector3 p = transform()->position();
    float z = p.z + main->farClipPlane + 1.0f;
    // Each camera's range is skipped plus a gap of 1. With the main view at z 0 and far planes of
    // 20, the first sub-view lies at 21 and the second at 42.
    for (GUISubView* listed : subViews) z += listed->Cam()->farClipPlane + 1.0f;
    sub->transform()->SetPosition(platform::Vector3(p.x, p.y, z));
    AddSubView(sub);
    return sub;
}

bool GUIMainView::AddSubView(GUISubView* sub) {
    if (std::find(subViews.begin(), subViews.end(), sub) != subViews.end()) return false;
    subViews.push_back(sub);
    return true;
}

bool GUIMainView::RemoveSubView(GUISubView* sub) {
    // Done even for a view that is not listed, since these lists hold raw pointers that must not
    // outlive the sub-view.
    activeTargetSet.erase(std::remove(activeTargetSet.begin(), activeTargetSet.end(), sub),
                          activeTargetSet.end());
    targets.erase(std::remove(targets.begin(), targets.end(), sub), targets.end());
    auto found = std::find(subViews.begin(), subViews.end(), sub);
    if (found == subViews.end()) return false;
    subViews.erase(found);
    return true;
}

void GUIMainView::ResizePortal() {
    pixelScale = static_cast<float>(platform::Screen::height()) * 0.01f;
    GUIView::ResizePortal();
}

std::vector<Quen::ITouchable*>& GUIMainView::RayHit(platform::Vector2 pos) {
    GUIView::RayHit(pos);
    platform::Vector3 world = ScreenToWorld(platform::Vector3(pos.x, pos.y, 0.0f));
    // Sub-views are appended behind what the base class found, in the order they were added.
    for (GUISubView* sub : subViews) {
        if (sub->ContainsPoint(platform::Vector2(world.x, world.y))) targets.push_back(sub);
    }
    return targets;
}

void GUIMainView::OnEnable() {
    if (!SetInstance(this)) {
        // Makes Start and OnDisable return early for this view, whose base OnEnable never ran.
        refused_ = true;
        Component::Destroy(this);
        return;
    }
    // There is no immediate-mode GUI pass to opt out of.
    RegisterFingers(true);
    GUIView::OnEnable();
    // Sized now, not only at Start: the view made on demand draws its first frame before Start
    // and what is built against its camera this frame (the frozen screen's quad) measures it.
    platform::Camera* cam = Cam();
    if (cam != nullptr && cam->orthographic) ResizePortal();
}

void GUIMainView::Start() {
    if (refused_) return;
    float radius = EffectiveDPI() * FINGER_DRAG_RADIUS_INCHES;
    // Kept squared so that DragMove can compare without a square root; 160 dpi gives 80 pixels and
    // 6400.
    FINGER_DRAG_RADIUS_SQR = radius * radius;
    GUIView::Start();
}

void GUIMainView::OnDisable() {
    if (refused_) return;
    RegisterFingers(false);
    GUIView::OnDisable();
}

void GUIMainView::OnDestroy() {
    // The check matters because a refused view is destroyed too and must not clear the accepted
    // one.
    if (Instance() == this) Instance() = nullptr;
}

}  // namespace town
