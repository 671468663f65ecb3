// One report about one finger (or the mouse): where it is and began, what happened, and
// whether a receiver consumed it; with the hold and flick tests and the history merge.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Vector2.h"

namespace town::platform {
struct GUIEvent;
struct Touch;
}  // namespace town::platform

namespace town::Quen {

class ZNEvent {
  public:
    enum TYPE : int32_t {
        NULL_ = 0,
        TOUCH_BEGIN = 1,
        TOUCH_END = 2,
        TOUCH_CANCEL = 3,
        TOUCH_STAY = 4,
        TOUCH_MOVE = 5,
        HOVER = 6,
        DRAG = 7,
        FLICK = 8,
        SWIPE = 9,
        PINCH = 10,
        TAP = 11,
        RESET = 12,
        HOLD = 13,
        DISABLE = 14,
        ENABLE = 15,
    };
    enum DIRECTION : int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

    static constexpr int32_t MOUSE_LEFT = 98;
    static constexpr int32_t MOUSE_RIGHT = 99;
    static constexpr float HOLD_DURATION = 1.0f;
    static constexpr float HOLD_DRIFT_RADIUS_SQUARED = 64.0f;

    int32_t fingerId = 0;
    // Screen pixels, origin bottom left.
    platform::Vector2 position;
    // For pinch events the vector between the two fingers.
    platform::Vector2 deltaPosition;
    // For pinch events the first finger.
    platform::Vector2 startPosition;
    // Pinch events only: the change of finger distance.
    float distance = 0.0f;
    float deltaTime = 0.0f;
    // Frame-start times in seconds.
    float startTime = 0.0f;
    int32_t tapCount = 0;
    TYPE type = NULL_;
    DIRECTION direction = NONE;
    // Shared by every event; written by UpdateFromMouseInput.
    static int32_t touchCount;
    // Free for the sender; never read by the toolkit.
    const void* param = nullptr;
    bool used = false;
    // -1 when no hold is pending.
    float holdStartTime = 0.0f;

    // Every field default and holdStartTime now.
    ZNEvent();
    explicit ZNEvent(const platform::Touch& touch);
    explicit ZNEvent(const platform::GUIEvent& input);
    // The design's copy: the source's report fields (not distance or param), startTime now.
    // A null source gives the empty event.
    explicit ZNEvent(const ZNEvent* source);

    // The engine's time at the start of the current frame (0 without an engine).
    static float Now();

    // Reports a resting finger once it has rested HOLD_DURATION: type becomes HOLD and the
    // pending hold is dropped. Drifting beyond 8 px drops the pending hold.
    bool Hold();
    // Faster than 400 px/s: sets direction by the dominant axis. A report with no elapsed
    // time is no flick.
    bool Flick();
    // Merges the newer report into this stored one and returns the newer one, now carrying
    // the touch's start data.
    ZNEvent& Update(ZNEvent& newer);
    void UpdateFromMouseInput();

    std::string ToString() const;

    static const char* TypeName(TYPE type);
    static const char* DirectionName(DIRECTION direction);
};

}  // namespace town::Quen
