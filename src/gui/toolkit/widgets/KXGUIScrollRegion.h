// The scrolling of a list inside a library scroll region: the content hangs under a marker in
// the region's portal, a drag moves the marker with the finger, a release lets it coast with
// friction, and its travel is clamped to the content's overflow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/ZNEvent.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "presentation/Momentum.h"

namespace town {

class KXGUIScrollBar;
class KXGUIScrollListElement;
class ScrollRegion;

class KXGUIScrollRegion : public KXGUIElement {
  public:
    enum ANCHOR_POSITION : int32_t { TOP_LEFT = 0, BOTTOM_LEFT = 1 };
    enum SCROLL_DIRECTION : int32_t { VERTICAL = 0, HORIZONTAL = 1 };

    // Touches set touchedSemaphore to this; it counts down a frame at a time.
    static constexpr int32_t RESET_TOUCH_SEMAPHORE = 10;
    // Each frame of coasting keeps this share of the velocity.
    static constexpr float FRICTION = 0.85f;
    // Screen pixels to marker movement.
    static constexpr float DRAG_FACTOR = 0.01f;
    static constexpr int32_t MOMENTUM_POSITIONS = 8;

    using SlotAction = std::function<void(KXGUIScrollListElement*)>;

    // Latched once the marker exists; later listeners run at once.
    ReadyEventDispatcher ReadyEvent;
    // Every SetScroll.
    EventDispatcher<> ScrollEvent;
    // A coast that moved the content came to rest.
    EventDispatcher<> ScrollStopEvent;
    bool isReady = false;
    // Set in the object template.
    ANCHOR_POSITION anchorPosition = BOTTOM_LEFT;
    SCROLL_DIRECTION scrollDirection = HORIZONTAL;
    std::shared_ptr<KXGUIScrollBar> scrollBar;
    // World units; what ResetScroll() scrolls over when the list has slot actions.
    platform::Rect boundingRect;
    Momentum momentum{MOMENTUM_POSITIONS};
    bool moving = false;
    // Real seconds since start-up when the drag last had a noticeable velocity; -1 when none.
    float movingHoverTimer = -1.0f;
    bool scrollMoved = false;
    // 1 after each drag step, one less each frame: coasting runs only below 1.
    int32_t movedSemaphore = 0;
    int32_t touchedSemaphore = 0;
    // The library region on the same object; not owned.
    ScrollRegion* region = nullptr;
    std::shared_ptr<KXGUIElement> subViewMarker;
    platform::Rect contentRect;
    platform::Vector3 minScroll;
    platform::Vector3 maxScroll;
    // Screen pixels; none while no touch is tracked.
    std::optional<platform::Vector2> scrollScreenStart;
    platform::Vector2 lastDelta;
    std::vector<SlotAction> createSlotActions;
    platform::Vector3 initialMarkerPos;

    // The library region, the touch listener, the bar's direction and a fresh momentum.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Fits the portal to the region and registers once the library region is ready.
    void MatchAndRegister();
    // Makes the marker at the region's origin (its top edge when anchored top-left) and fires
    // ReadyEvent.
    void Register();
    // The travel for content of that size (world units); the bar shows the visible share.
    void ResetScroll(platform::Rect scrollSize);
    // Over boundingRect when the list has slot actions, else over the portal's content.
    void ResetScroll();
    void ResetToMinScroll();
    // The marker goes to pos and its touch bodies follow; ScrollEvent fires.
    void SetScroll(platform::Vector3 pos);
    // Moves the content by delta within its travel; whether it moved.
    bool DeltaScroll(platform::Vector3 delta);
    platform::Vector3 ClampPosition(platform::Vector3 pos) const;
    // Every touch inside the region; never consumes it.
    bool ScrollHandler(Quen::ZNEvent& evt);

    // Switches the portal's camera and touch bodies.
    void SetVisible(bool viz) override;
    platform::Bounds GetTotalBounds();
    platform::Rect GetWorldRect();

    KXGUIElement* Marker() const { return subViewMarker.get(); }
    const platform::Vector3& MinScroll() const { return minScroll; }
    const platform::Vector3& MaxScroll() const { return maxScroll; }
    const platform::Vector3& InitialMarkerPos() const { return initialMarkerPos; }
    std::vector<SlotAction>& SetupSlotActions() { return createSlotActions; }
    bool WasRecentlyTouched() const { return touchedSemaphore > 0; }
    void ClearSlotActions() { createSlotActions.clear(); }

  private:
    // The drag offset of the event from the touch's start, then the move by what is new.
    void DragStep(const Quen::ZNEvent& evt);
    void StopMoving();
};

}  // namespace town
