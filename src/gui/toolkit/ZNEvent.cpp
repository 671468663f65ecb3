/*
 * Builds touch events from platform touches, GUI mouse events or other events, and recognises
 * holds and flicks in them. Update merges a newer event into a kept one and passes the kept start
 * position and times back to the newer, so Hold can measure drift and duration from the beginning
 * of the touch, while Flick looks only at the latest delta. Each event carries its own state
 * except touchCount, which all events share and UpdateFromMouseInput sets.
 */
#include "gui/toolkit/ZNEvent.h"

#include <cmath>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/input/GUIEvent.h"
#include "platform/engine/input/Touch.h"

namespace town::Quen {

int32_t ZNEvent::touchCount = 0;

namespace {

// In position units per second: a delta of 12 in 0.02 s is 600 and counts as a flick, 6 in the
// same time is 300 and does not.
constexpr float kFlickSpeed = 400.0f;

}  // namespace

// Without an engine every time reads 0, so the difference between two such times is 0 as well.
float ZNEvent::Now() {
    platform::Engine* engine = platform::Engine::Current();
    return engine == nullptr ? 0.0f : static_cast<float>(engine->time());
}

ZNEvent::ZNEvent() : holdStartTime(Now()) {}

ZNEvent::ZNEvent(const platform::Touch& touch) : ZNEvent() {
    fingerId = touch.fingerId;
    position = touch.position;
    startPosition = touch.position;
    // The y delta is negated, (3, 5) becoming (3, -5), so that a negative y means upwards, as
    // Flick expects. The mouse constructor takes its delta as it comes.
    deltaPosition = platform::Vector2(touch.deltaPosition.x, -touch.deltaPosition.y);
    deltaTime = touch.deltaTime;
    tapCount = touch.tapCount;
    startTime = Now();
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            type = TOUCH_BEGIN;
            break;
        case platform::TouchPhase::Moved:
            type = TOUCH_MOVE;
            break;
        case platform::TouchPhase::Stationary:
            type = TOUCH_STAY;
            break;
        case platform::TouchPhase::Ended:
            type = TOUCH_END;
            break;
        case platform::TouchPhase::Canceled:
            type = TOUCH_CANCEL;
            break;
    }
}

ZNEvent::ZNEvent(const platform::GUIEvent& input) : ZNEvent() {
    fingerId = MOUSE_LEFT;
    // An event that is not from the mouse keeps the defaults, apart from the finger id and the
    // hold start already set.
    if (!input.isMouse()) return;
    position = input.mousePosition;
    startPosition = input.mousePosition;
    deltaPosition = input.delta;
    startTime = Now();
    platform::Engine* engine = platform::Engine::Current();
    deltaTime = engine == nullptr ? 0.0f : static_cast<float>(engine->deltaTime());
    tapCount = input.clickCount;
    // The buttons are not looked at here; UpdateFromMouseInput is what derives a type from them.
    type = NULL_;
}

// A null source gives a fresh event. From a real one the hold start is carried over, so a running
// hold goes on, but startTime is set to now instead of being copied.
ZNEvent::ZNEvent(const ZNEvent* source) : ZNEvent() {
    if (source != nullptr) {
        fingerId = source->fingerId;
        position = source->position;
        deltaPosition = source->deltaPosition;
        startPosition = source->startPosition;
        deltaTime = source->deltaTime;
        tapCount = source->tapCount;
        type = source->type;
        used = source->used;
        holdStartTime = source->holdStartTime;
        direction = source->direction;
    }
    startTime = Now();
}

bool ZNEvent::Hold() {
    // A negative start marks a hold that is spent, either reported already or lost by drifting, so
    // one start yields at most one HOLD.
    if (holdStartTime < 0.0f) return false;
    platform::Vector2 drift(startPosition.x - position.x, startPosition.y - position.y);
    // Squares are compared to spare the root. Drifting too far once ends the hold for good, even
    // if the pointer comes back.
    if (drift.sqrMagnitude() > HOLD_DRIFT_RADIUS_SQUARED) {
        holdStartTime = -1.0f;
        return false;
    }
    if (Now() - holdStartTime >= HOLD_DURATION) {
        type = HOLD;
        holdStartTime = -1.0f;
        return true;
    }
    return false;
}

bool ZNEvent::Flick() {
    // Also refuses a NaN time: the comparison is false.
    if (!(deltaTime > 0.0f)) return false;
    float speed = deltaPosition.magnitude() / deltaTime;
    // Exactly the threshold is not enough, and a NaN speed is refused too, since its comparison is
    // false.
    if (!(speed > kFlickSpeed)) return false;
    float dx = deltaPosition.x;
    float dy = deltaPosition.y;
    // The larger part of the delta decides and a tie counts as vertical: (-8, 3) gives LEFT, (5,
    // 5) gives DOWN. When no flick is found, direction keeps its earlier value.
    if (std::fabs(dx) > std::fabs(dy)) {
        direction = dx < 0.0f ? LEFT : RIGHT;
    } else {
        direction = dy < 0.0f ? UP : DOWN;
    }
    return true;
}

// The latest readings flow from newer into this event, and the start values flow back. The result
// is newer, not this event. A spent hold start of -1 is passed on as well, so the newer event
// cannot report the same hold again.
ZNEvent& ZNEvent::Update(ZNEvent& newer) {
    position = newer.position;
    deltaPosition = newer.deltaPosition;
    deltaTime = newer.deltaTime;
    tapCount = newer.tapCount;
    type = newer.type;
    used = newer.used;
    direction = newer.direction;
    newer.startPosition = startPosition;
    newer.startTime = startTime;
    newer.holdStartTime = holdStartTime;
    return newer;
}

void ZNEvent::UpdateFromMouseInput() {
    platform::EngineHost* host = platform::EngineHost::Current();
    if (host == nullptr) return;
    const platform::Input& input = host->input().State();
    position = input.mousePosition();
    startPosition = position;
    bool down = input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1);
    bool up = input.GetMouseButtonUp(0) || input.GetMouseButtonUp(1);
    bool held = input.GetMouseButton(0) || input.GetMouseButton(1);
    // The order sets the priority: a press beats a release, and a release beats a button still
    // held.
    if (down) {
        type = TOUCH_BEGIN;
    } else if (up) {
        type = TOUCH_END;
    } else if (held) {
        // The delta is not refreshed here, so the one already in the event decides between moving
        // and staying.
        type = deltaPosition.x != 0.0f || deltaPosition.y != 0.0f ? TOUCH_MOVE : TOUCH_STAY;
    } else {
        type = NULL_;
    }
    // The right button wins when both are in use; without it fingerId stays as it was.
    if (input.GetMouseButtonDown(1) || input.GetMouseButtonUp(1) || input.GetMouseButton(1)) {
        fingerId = MOUSE_RIGHT;
    }
    // The mouse counts as one touch at most, whichever buttons are down.
    touchCount = type != NULL_ ? 1 : 0;
}

const char* ZNEvent::TypeName(TYPE type) {
    // Indexed by the enum's value, so the order of the names and the bound of 16 must change
    // together with TYPE. A value outside the table gives an empty string.
    static const char* const kNames[] = {
        "NULL",  "TOUCH_BEGIN", "TOUCH_END", "TOUCH_CANCEL", "TOUCH_STAY", "TOUCH_MOVE",
        "HOVER", "DRAG",        "FLICK",     "SWIPE",        "PINCH",      "TAP",
        "RESET", "HOLD",        "DISABLE",   "ENABLE",
    };
    auto index = static_cast<int32_t>(type);
    return index >= 0 && index < 16 ? kNames[index] : "";
}

const char* ZNEvent::DirectionName(DIRECTION direction) {
    // The same rule holds here: the names follow the order of DIRECTION, and the bound of 5 is the
    // table's length.
    static const char* const kNames[] = {"NULL", "UP", "DOWN", "LEFT", "RIGHT"};
    auto index = static_cast<int32_t>(direction);
    return index >= 0 && index < 5 ? kNames[index] : "";
}

// Vectors and enums go in as text and the numbers as they are. The shared touchCount is written
// too, so it shows the count at the time of the call, not one belonging to this event.
std::string ZNEvent::ToString() const {
    DictPtr d = Dictionary::Create();
    d->Set("fingerId", fingerId);
    d->Set("position", position.ToString());
    d->Set("deltaPosition", deltaPosition.ToString());
    d->Set("startPosition", startPosition.ToString());
    d->Set("deltaTime", deltaTime);
    d->Set("startTime", startTime);
    d->Set("holdStartTime", holdStartTime);
    d->Set("tapCount", tapCount);
    d->Set("type", TypeName(type));
    d->Set("direction", DirectionName(direction));
    d->Set("touchCount", touchCount);
    d->Set("used", used);
    return Json::Write(Value(d));
}

}  // namespace town::Quen
