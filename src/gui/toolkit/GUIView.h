// A GUI camera view: its orthographic camera, touch world and registry of touchables, touch
// routing with the touch history, and the end-of-frame refresh queue.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/ITouchable.h"
#include "gui/toolkit/RefreshQueue.h"
#include "gui/toolkit/ZNEvent.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town::platform {
class Camera;
class Transform;
}  // namespace town::platform

namespace town {

class ZN2DWorld;
class ZNTextureLibrary;

class GUIView : public platform::Component {
  public:
    // The last factor computed; -1 when not computed. Nothing reads it instead of computing.
    static float RESOLUTION_FACTOR;
    static constexpr const char* guiLayer = "__GUI__";
    static constexpr float UNITS_PER_PIXEL = 0.01f;

    int32_t guiMask = 0;
    // By the instance id of the touchable's node; not owned.
    std::unordered_map<int32_t, Quen::ITouchable*> touchables;
    // The hit list of the last hit test, reused for every event.
    std::vector<Quen::ITouchable*> targets;
    std::vector<Quen::ITouchable*> activeTargetSet;
    bool updateWorld = false;
    ReadyEventDispatcher ReadyEvent;
    RefreshQueue refreshEvent;
    float pixelScale = 0.0f;
    std::unordered_map<int32_t, Quen::ZNEvent> eventHistory;

    GUIView();

    // The camera on the view's object; one is added when missing (orthographic, clearing depth
    // only, drawing only the GUI layer).
    platform::Camera* Cam();
    // The touch world on the view's object; logs an error and gives none when missing.
    ZN2DWorld* _2DWorld();

    // The view's own texture library, else the library of the view above its node; none when
    // there is no such view. Cached until the view is disabled.
    ZNTextureLibrary* Library();

    // The view on the node or the nearest node above it; the main view when there is none.
    static GUIView* GetParentView(platform::Transform* tf);

    virtual void RegisterTouchable(int32_t t, Quen::ITouchable* touchable);
    void UnregisterTouchable(int32_t t);
    // The registered touchables under the screen point, in the touch world's order.
    virtual std::vector<Quen::ITouchable*>& RayHit(platform::Vector2 pos);
    // Merges the event with the finger's history, then offers it to the targets nearest first:
    // TOUCH_BEGIN, TOUCH_END and TAP stop at the first that consumes them, the rest reach all.
    Quen::ZNEvent& UpdateAndSendEvent(Quen::ZNEvent& evt, std::vector<Quen::ITouchable*>& hits);
    // Sends RESET to the touchables of prev that current lacks (all, and empties prev, when
    // current is none).
    void ValidateTargets(std::vector<Quen::ITouchable*>& prev,
                         const std::vector<Quen::ITouchable*>* current);

    // The refresh queue runs once at the end of each frame.
    void AddRefreshEvent(const RefreshQueue::Callback& callback) { refreshEvent.Add(callback); }
    void RemoveRefreshEvent(const RefreshQueue::Callback& callback) {
        refreshEvent.Remove(callback);
    }
    void SendRefreshEvent();
    void ReloadSprites() { SendRefreshEvent(); }
    void RefreshWorld() { updateWorld = true; }
    // Steps the touch world by zero seconds when marked, so new and moved bodies answer.
    void UpdateWorld();

    // The GUI's scale of the screen against the 800 x 600 design resolution, computed afresh
    // (single precision) and kept in RESOLUTION_FACTOR: the height ratio when the screen grows
    // at least as much in height as in width, else the width ratio; on screens taller than 1153
    // pixels it is further multiplied by height / 1153. Never consults the quality settings.
    static float ResolutionScaleFactor();
    static void ResetResolutionFactor();
    // Orthographic size = pixelScale / ResolutionScaleFactor().
    virtual void ResizePortal();
    float GetPixelScale() const { return pixelScale; }

    // Pixels from the top-left corner to the camera's world plane (z 0).
    platform::Vector3 PixelsToWorld(platform::Vector2 pixels);
    platform::Vector3 ScreenToWorld(platform::Vector3 screenPoint);
    platform::Vector3 WorldToScreen(platform::Vector3 worldPoint);
    // Rounds the node's and its descendants' world positions to whole GUI pixels.
    static void PixelSnapTransform(platform::Transform* transf);
    void PixelSnapSprites();
    // Snaps every screen anchor below the view to its camera point.
    void SnapAnchors();
    platform::Bounds GetTotalBounds();

    // The enabled views, so a quality reload can resize every open one.
    static const std::vector<GUIView*>& OpenViews();
    static void ResizeOpenViews();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnEndOfFrame() override { SendRefreshEvent(); }

  protected:
    // Caches of components on the view's object.
    std::weak_ptr<ZN2DWorld> _world;
    std::weak_ptr<platform::Camera> _cam;
    std::weak_ptr<ZNTextureLibrary> library;
};

}  // namespace town
