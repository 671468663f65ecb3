// The one full-screen GUI view: turns the recogniser's gestures into touch events, offers them
// to the GUI elements under the finger and hands what none consumed to the world input.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/GUIView.h"
#include "platform/engine/input/GestureListener.h"

namespace town::platform {
class SceneObject;
}

namespace town {

class GUISubView;

class GUIMainView : public GUIView {
  public:
    static constexpr float DESKTOP_DPI_GUESS = 110.0f;
    static constexpr float FINGER_DRAG_RADIUS_INCHES = 0.5f;
    static constexpr const char* kObjectName = "__GUIMainView__";
    // What a new main view is made from: its configured library, camera and touch world.
    static constexpr const char* kTemplatePath = "Prefabs/GUI/GUIMainView";
    // The main camera draws after every world camera.
    static constexpr float kCameraDepth = 100.0f;
    static float FINGER_DRAG_RADIUS_SQR;

    platform::Vector2 defaultResolution{800.0f, 600.0f};
    EventDispatcher<Quen::ZNEvent&> FinalEventListener;
    bool pauseFinalEventListener = false;
    std::vector<GUISubView*> subViews;
    std::optional<int> currentFinger;
    std::optional<platform::Vector2> startPosition;

    GUIMainView();
    ~GUIMainView() override;

    // The singleton: the one set, else one in the scene, else (warned) a new "__GUIMainView__"
    // object: a copy of the main view template (its configured library), given the touch world,
    // the GUI camera and the view when the template has none.
    static GUIMainView* GetInstance();
    // The singleton when one is set and alive; never makes one (for paths that run while the
    // scene is torn down).
    static GUIMainView* CurrentInstance();
    // False when another main view is set.
    static bool SetInstance(GUIMainView* inst);

    void ClearFinalEventListener();
    void PauseFinalEventListener(bool pause) { pauseFinalEventListener = pause; }
    // The screen's DPI (110 when unknown), halved unless both sides exceed 799 pixels.
    static float EffectiveDPI();
    void RegisterFingers(bool active);

    void FingerDown(int fingerIndex, platform::Vector2 pos);
    void FingerUp(int fingerIndex, platform::Vector2 pos, float time);
    void Tap(platform::Vector2 pos);
    void LongPress(platform::Vector2 pos);
    void DragBegin(platform::Vector2 pos, platform::Vector2 startPos);
    void DragMove(platform::Vector2 pos, platform::Vector2 delta);
    void DragStationary(platform::Vector2 pos);
    void DragEnd(platform::Vector2 pos);
    void PinchBegin(platform::Vector2 pos1, platform::Vector2 pos2);
    void PinchMove(platform::Vector2 pos1, platform::Vector2 pos2, float delta);
    void PinchEnd(platform::Vector2 pos1, platform::Vector2 pos2);

    // Hit-tests, makes one event and routes it; unconsumed ones reach the final listener.
    void BroadcastEvent(platform::Vector2 pos, Quen::ZNEvent::TYPE type,
                        std::optional<platform::Vector2> delta = std::nullopt);
    platform::Bounds ViewBounds();

    GUISubView* CreateSubView();
    bool AddSubView(GUISubView* sub);
    bool RemoveSubView(GUISubView* sub);

    void ResizePortal() override;
    std::vector<Quen::ITouchable*>& RayHit(platform::Vector2 pos) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    class Fingers;
    // A copy of the main view template; none without the template.
    static std::shared_ptr<platform::SceneObject> FromTemplate();
    void SendToFinalListener(Quen::ZNEvent& evt);

    std::unique_ptr<Fingers> fingers_;
    bool subscribed_ = false;
    bool refused_ = false;
};

}  // namespace town
