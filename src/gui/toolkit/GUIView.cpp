/*
 * Runs a GUI camera view: it finds the view's camera, touch world and texture library, sizes the
 * camera to the screen and delivers touches. A touch goes through RayHit, which maps the fixtures
 * under a point to registered touchables, and then UpdateAndSendEvent, which keeps a record per
 * finger and offers the event by depth. Refresh callbacks collect during the frame and run at its
 * end, followed by a step of the touch world if one was asked for. Enabled views share one
 * process-wide list, through which they can all be resized.
 */
#include "gui/toolkit/GUIView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ScreenAnchor.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/ZN2DWorld.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNTextureLibrary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// The main view's design resolution.
constexpr float kDefaultWidth = 800.0f;
constexpr float kDefaultHeight = 600.0f;
// Screens taller than this are scaled down towards it.
constexpr float kTallScreenHeight = 1153.0f;

// Holds plain pointers that own nothing: OnEnable adds a view and OnDisable must take it out
// again.
std::vector<GUIView*>& Open() {
    static std::vector<GUIView*> views;
    return views;
}

// To the nearest GUI pixel, halves to even (the default rounding mode).
float Snap(float v) { return std::nearbyint(v * 100.0f) / 100.0f; }

}  // namespace

float GUIView::RESOLUTION_FACTOR = -1.0f;

GUIView::GUIView() {
    targets.reserve(5);
    activeTargetSet.reserve(5);
    ReceiveEndOfFrame(true);
}

float GUIView::ResolutionScaleFactor() {
    float width = static_cast<float>(platform::Screen::width());
    float height = static_cast<float>(platform::Screen::height());
    // Growth is compared in pixels, not as ratios: 1600 x 900 grows by 300 in height and 800 in
    // width, so the factor is 1600 / 800 = 2.
    float factor = (height - kDefaultHeight) >= (width - kDefaultWidth) ? height / kDefaultHeight
                                                                        : width / kDefaultWidth;
    float tall = kTallScreenHeight / height;
    // At 1600 x 2306 the height ratio is about 3.84 and tall is 0.5, so the factor doubles to
    // about 7.69.
    if (tall < 1.0f) factor = factor / tall;
    RESOLUTION_FACTOR = factor;
    return factor;
}

void GUIView::ResetResolutionFactor() { RESOLUTION_FACTOR = -1.0f; }

platform::Camera* GUIView::Cam() {
    // The cache is weak, so once the camera has been freed the next call looks for one again or
    // adds one.
    if (auto cam = _cam.lock()) return cam.get();
    if (sceneObject() == nullptr) return nullptr;
    auto cam = sceneObject()->GetComponent<platform::Camera>();
    if (cam == nullptr) {
        cam = sceneObject()->AddComponent<platform::Camera>();
        if (cam == nullptr) return nullptr;
        // Only an added camera gets these settings; one already on the object keeps its own, which
        // is why Start checks for an orthographic camera before resizing.
        cam->orthographic = true;
        cam->clearFlags = platform::CameraClearFlags::Depth;
        cam->cullingMask = platform::LayerMask::MaskOf(platform::LayerMask::kGui);
    }
    _cam = cam;
    return cam.get();
}

ZN2DWorld* GUIView::_2DWorld() {
    if (auto w = _world.lock()) return w.get();
    auto w = sceneObject() == nullptr ? nullptr : sceneObject()->GetComponent<ZN2DWorld>();
    // Nothing is cached on failure, so each call without a world logs again, including each hit
    // test.
    if (w == nullptr) {
        MVUtils::ErrorLog(Value("GUIView does not have a 2DWorld associated."));
        return nullptr;
    }
    _world = w;
    return w.get();
}

// The search includes tf itself. A caller that wants the view above its own must pass the parent
// node, as Library() does.
GUIView* GUIView::GetParentView(platform::Transform* tf) {
    for (platform::Transform* t = tf; t != nullptr; t = t->parent()) {
        if (auto view = t->sceneObject()->GetComponent<GUIView>()) return view.get();
    }
    return GUIMainView::GetInstance();
}

ZNTextureLibrary* GUIView::Library() {
    if (auto cached = library.lock()) return cached.get();
    if (sceneObject() == nullptr) return nullptr;
    std::shared_ptr<ZNTextureLibrary> found = sceneObject()->GetComponent<ZNTextureLibrary>();
    if (!found) {
        platform::Transform* parent = transform()->parent();
        GUIView* above = parent != nullptr ? GetParentView(parent) : nullptr;
        // For the main view the search can fall back to the main view itself; without this check
        // the lookup would recurse without end.
        if (above == nullptr || above == this) return nullptr;
        ZNTextureLibrary* inherited = above->Library();
        if (inherited == nullptr) return nullptr;
        found = std::static_pointer_cast<ZNTextureLibrary>(inherited->shared_from_this());
    }
    // An inherited library is cached in each view the lookup passed through, not just in the one
    // that owns it.
    library = found;
    return found.get();
}

void GUIView::RegisterTouchable(int32_t t, Quen::ITouchable* touchable) {
    // A second touchable under the same id replaces the first. The pointer must be unregistered
    // before its touchable dies, since RayHit hands it out as it is.
    touchables[t] = touchable;
}

void GUIView::UnregisterTouchable(int32_t t) { touchables.erase(t); }

// The result is the view's own list, overwritten by its next hit test. There is one entry per
// fixture, so a node hit through two fixtures is listed twice.
std::vector<Quen::ITouchable*>& GUIView::RayHit(platform::Vector2 pos) {
    targets.clear();
    ZN2DWorld* w = _2DWorld();
    if (w == nullptr) return targets;
    for (platform::Fixture* fixture : w->GetHitFixtures(pos)) {
        // Only touch bodies make bodies in a GUI view's world.
        auto* owner = static_cast<ZN2DBody*>(fixture->Body()->UserData);
        if (owner == nullptr || owner->sceneObject() == nullptr) continue;
        auto found = touchables.find(owner->sceneObject()->GetInstanceID());
        if (found != touchables.end()) targets.push_back(found->second);
    }
    return targets;
}

Quen::ZNEvent& GUIView::UpdateAndSendEvent(Quen::ZNEvent& evt,
                                           std::vector<Quen::ITouchable*>& hits) {
    using Quen::ZNEvent;
    auto stored = eventHistory.find(evt.fingerId);
    if (stored != eventHistory.end()) {
        stored->second.Update(evt);
    } else {
        eventHistory.emplace(evt.fingerId, evt);
    }
    // The finger's record goes before delivery, so the next touch with this id starts a fresh one.
    if (evt.type == ZNEvent::TOUCH_END || evt.type == ZNEvent::TOUCH_CANCEL) {
        eventHistory.erase(evt.fingerId);
    } else if (evt.type == ZNEvent::TOUCH_STAY && evt.Hold()) {
        eventHistory.insert_or_assign(evt.fingerId, evt);
    }
    // Nearest first (GUI cameras look along +z); equal z keeps the hit-list order.
    // A touchable without a node sorts last.
    auto z = [](Quen::ITouchable* t) {
        platform::Transform* node = t->tform();
        return node == nullptr ? std::numeric_limits<float>::infinity() : node->position().z;
    };
    // Sorts the caller's list in place. Depths 5, 1, 1 become 1, 1, 5 with the two equal ones in
    // their old order. A sub view answers with its region's node and so sorts at the region's
    // depth.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](Quen::ITouchable* a, Quen::ITouchable* b) { return z(a) < z(b); });
    // The list may be the view's own targets, which a handler can change through another hit test;
    // an index checked against the current size stays within bounds where an iterator might not.
    for (size_t i = 0; i < hits.size(); ++i) {
        bool stops = evt.type == ZNEvent::TOUCH_BEGIN || evt.type == ZNEvent::TOUCH_END ||
                     evt.type == ZNEvent::TAP;
        // An event that arrives already used is skipped too, so a used TOUCH_BEGIN reaches no
        // target at all.
        if (evt.used && stops) continue;
        if (hits[i]->TouchEvent(evt)) evt.used = true;
    }
    // A tap comes after its touch's end: dropping its record keeps the next touch from
    // inheriting this one's start point and times.
    if (evt.type == ZNEvent::TAP) eventHistory.erase(evt.fingerId);
    return evt;
}

// With prev {A, B} and current {B, C}, only A gets RESET. When current is given, prev is left as
// it was, and updating it is up to the caller.
void GUIView::ValidateTargets(std::vector<Quen::ITouchable*>& prev,
                              const std::vector<Quen::ITouchable*>* current) {
    if (prev.empty()) return;
    std::vector<Quen::ITouchable*> dropped;
    for (Quen::ITouchable* t : prev) {
        if (current == nullptr ||
            std::find(current->begin(), current->end(), t) == current->end()) {
            dropped.push_back(t);
        }
    }
    if (current == nullptr) prev.clear();
    // The handlers run only after prev has been read and cleared, so they may change either list.
    for (Quen::ITouchable* t : dropped) {
        Quen::ZNEvent reset;
        reset.type = Quen::ZNEvent::RESET;
        t->TouchEvent(reset);
    }
}

void GUIView::SendRefreshEvent() {
    // A RefreshWorld() mark alone does not step the world here; it waits until a callback is
    // queued or UpdateWorld() is called directly.
    if (refreshEvent.Empty()) return;
    refreshEvent.Run();
    UpdateWorld();
}

void GUIView::UpdateWorld() {
    if (!updateWorld) return;
    // Cleared before the step, so a mark set while stepping is kept for the next call.
    updateWorld = false;
    if (ZN2DWorld* w = _2DWorld()) w->World().Step(0.0f);
}

void GUIView::ResizePortal() {
    if (platform::Camera* cam = Cam()) cam->orthographicSize = pixelScale / ResolutionScaleFactor();
}

platform::Vector3 GUIView::PixelsToWorld(platform::Vector2 pixels) {
    platform::Camera* cam = Cam();
    if (cam == nullptr) return platform::Vector3();
    float height = static_cast<float>(platform::Screen::height());
    // Pixels count from the top and the camera from the bottom: on a 600-pixel screen y 100
    // becomes 500. The depth is the camera's distance to z 0, so a camera at z -10 passes 10.
    platform::Vector3 p = cam->ScreenToWorldPoint(
        platform::Vector3(pixels.x, height - pixels.y, -cam->transform()->position().z));
    p.z = 0.0f;
    return p;
}

// Unlike PixelsToWorld, it takes y as counted from the bottom and does not flip it.
platform::Vector3 GUIView::ScreenToWorld(platform::Vector3 screenPoint) {
    platform::Camera* cam = Cam();
    if (cam == nullptr) return platform::Vector3();
    platform::Vector3 p =
        cam->ScreenToWorldPoint(platform::Vector3(screenPoint.x, screenPoint.y, 0.0f));
    p.z = 0.0f;
    return p;
}

platform::Vector3 GUIView::WorldToScreen(platform::Vector3 worldPoint) {
    platform::Camera* cam = Cam();
    return cam == nullptr ? platform::Vector3() : cam->WorldToScreenPoint(worldPoint);
}

void GUIView::PixelSnapTransform(platform::Transform* transf) {
    if (transf == nullptr) return;
    platform::Vector3 p = transf->position();
    // The node is snapped before its children, because moving it moves them as well. 1.237 becomes
    // 1.24, and 0.125, exactly halfway, becomes 0.12.
    transf->SetPosition(platform::Vector3(Snap(p.x), Snap(p.y), Snap(p.z)));
    for (const auto& child : transf->sceneObject()->children()) {
        PixelSnapTransform(&child->transform());
    }
}

void GUIView::PixelSnapSprites() {
    PixelSnapTransform(transform());
    if (sceneObject() == nullptr) return;
    for (const auto& sprite : sceneObject()->GetComponentsInChildren<ZNAtlasSprite>(true)) {
        sprite->PixelSnap();
    }
}

void GUIView::SnapAnchors() {
    platform::Camera* cam = Cam();
    if (cam == nullptr || sceneObject() == nullptr) return;
    for (const auto& anchor : sceneObject()->GetComponentsInChildren<ScreenAnchor>(true)) {
        anchor->SnapAnchor(cam);
    }
}

platform::Bounds GUIView::GetTotalBounds() {
    platform::Bounds total;
    bool any = false;
    if (sceneObject() == nullptr) return total;
    for (const auto& r : sceneObject()->GetComponentsInChildren<platform::MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        if (!any) {
            // The first box is taken as it is; growing a default one would count the space that
            // box covers as well. With no enabled renderer the default is returned.
            total = r->bounds();
            any = true;
        } else {
            total.Encapsulate(r->bounds());
        }
    }
    return total;
}

const std::vector<GUIView*>& GUIView::OpenViews() { return Open(); }

void GUIView::ResizeOpenViews() {
    // A copy, since ResizePortal is virtual and could enable or disable views, which changes the
    // shared list.
    std::vector<GUIView*> views = Open();
    for (GUIView* view : views) view->ResizePortal();
}

void GUIView::Awake() {
    sceneObject()->SetLayer(platform::LayerMask::kGui);
    guiMask = platform::LayerMask::MaskOf(platform::LayerMask::kGui);
}

void GUIView::OnEnable() {
    targets = std::vector<Quen::ITouchable*>();
    targets.reserve(10);
    auto& open = Open();
    if (std::find(open.begin(), open.end(), this) == open.end()) open.push_back(this);
}

void GUIView::Start() {
    platform::Camera* cam = Cam();
    if (cam != nullptr && cam->orthographic) ResizePortal();
    // Fired after the resize, so listeners find the camera already sized.
    ReadyEvent.FireEvent();
}

void GUIView::OnDisable() {
    // The library may come from a view above, which can differ once this view is enabled again.
    // The camera and world caches stay, as those sit on the view's own object.
    library.reset();
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

}  // namespace town
