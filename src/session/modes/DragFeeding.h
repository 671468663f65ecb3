// The mode that feeds a resident by dragging a good out of the HUD's goods widget onto it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "session/SessionState.h"

namespace town {

namespace Quen {
class ZNEvent;
}
class KXGUIEvent;
class KXGUIPulseImage;
class Simulated;

// One shared instance serves every session; the dragged good, the touch that started the drag
// and the tempted resident live in the session's properties.
class Session::DragFeeding : public Session::State {
  public:
    // What a HUD's goods widget calls when a good is dragged out of it.
    using DragOutHandler = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;

    // The icon sits this far from the finger (screen pixels), so the finger does not hide it;
    // residents are looked for the same distance on the other side.
    static inline const platform::Vector2 FINGER_OFFSET{-15.0f, -45.0f};
    static inline const platform::Quaternion ICON_ANGLE =
        platform::Quaternion::AngleAxis(-12.0f, platform::Vector3(0.0f, 0.0f, -1.0f));
    static constexpr const char* DRAGFEEDING_UI_HANDLER = "dragfeeding_ui_handler";

    DragFeeding() : State("Session+DragFeeding") {}

    // The handler a HUD passes to its goods widget: it stores the good and the touch in the
    // session's properties and changes to this mode in a new screen context. A product the
    // resource manager does not know starts no drag: "Error" plays, the error is logged and
    // the mode stays as it is.
    static DragOutHandler SwitchToFn(Session& session);
    // Runs that handler at once.
    static void SwitchTo(Session& session, int32_t productId, Quen::ZNEvent& triggeringEvent);

    // The sound, the camera held still, the HUD, the dialog callbacks, the guidance handler
    // and the icon at the finger.
    void OnEnter(Session& session) override;
    // The world as in play, without quests and treasure; the dragged good counts one less.
    void OnUpdate(Session& session) override;
    // Moving tempts the resident under the good; releasing feeds it or sends the good back.
    void HandleKXGUIEvent(KXGUIEvent& evt, Session& session);
    void OnLeave(Session& session) override;

    // The icon at the event: the screen point (origin top left) plus FINGER_OFFSET.
    void SetIconToEventPosition(const Quen::ZNEvent& evt);
    // The resident becomes the tempted one and is sent TEMPT; the icon pulses while it wishes
    // for food.
    void Tempt(Simulated& simulated, Session& session);
    // The tempted resident is sent ABORT and forgotten.
    void CancelTempt(Session& session);
    // Offers the good to the tempted resident: false without one or when it forbids the good.
    bool TryFeedTempted(Session& session);

    // The shared icon, made on the first entry; null before.
    const std::shared_ptr<KXGUIPulseImage>& Icon() const { return icon; }

  private:
    // The point under the good where residents are looked for: origin bottom left.
    static platform::Vector2 TestedPoint(const Quen::ZNEvent& evt);
    void Moved(Session& session, const Quen::ZNEvent& evt);
    void Released(Session& session);

    std::shared_ptr<KXGUIPulseImage> icon;
};

}  // namespace town
