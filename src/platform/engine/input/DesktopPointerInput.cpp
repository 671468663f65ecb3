// The desktop pointer's touches, pinches and keys.
#include "platform/engine/input/DesktopPointerInput.h"

#include <cmath>

namespace town::platform {

using Kind = InputEvent::Kind;

void DesktopPointerInput::Push(Kind kind, int id, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    Add(e);
}

void DesktopPointerInput::ButtonDown(int button, Vector2 position, bool modifier) {
    Push(Kind::MouseDown, button, position);
    // A second press without a release between gives a mouse event but no second TouchDown.
    if (button != 0 || leftDown_) return;
    leftDown_ = true;
    // Fixed for the whole press: letting go of the modifier later doesn't lift the second finger.
    twoFingers_ = modifier;
    Push(Kind::TouchDown, 0, position);
    // Around a centre of (400, 300), a pointer at (500, 350) puts the second finger at (300, 250).
    if (twoFingers_) Push(Kind::TouchDown, 1, Mirror(position));
}

void DesktopPointerInput::ButtonUp(int button, Vector2 position) {
    Push(Kind::MouseUp, button, position);
    if (button != 0 || !leftDown_) return;
    leftDown_ = false;
    Push(Kind::TouchUp, 0, position);
    if (twoFingers_) Push(Kind::TouchUp, 1, Mirror(position));
    twoFingers_ = false;
}

void DesktopPointerInput::Move(Vector2 position) {
    Push(Kind::MouseMove, 0, position);
    if (!leftDown_) return;
    Push(Kind::TouchMove, 0, position);
    if (twoFingers_) Push(Kind::TouchMove, 1, Mirror(position));
}

void DesktopPointerInput::Wheel(float steps, Vector2 position) {
    // The pinch uses ids 0 and 1, the same as the left button's fingers.
    if (leftDown_ || steps == 0.0f) return;
    // One step up gives 60 * 1.15 = 69, and the four moves reach 62.25, 64.5, 66.75 and 69; one
    // step down ends near 52.2.
    const float end = kPinchHalfSpan * std::pow(kPinchStep, steps);
    const Vector2 side(1.0f, 0.0f);
    Push(Kind::TouchDown, 0, position - side * kPinchHalfSpan);
    Push(Kind::TouchDown, 1, position + side * kPinchHalfSpan);
    for (int move = 1; move <= kPinchMoves; ++move) {
        const float half = kPinchHalfSpan + (end - kPinchHalfSpan) * static_cast<float>(move) /
                                                static_cast<float>(kPinchMoves);
        // Push writes to the last batch, so opening a new one puts these moves on a later poll.
        pending_.emplace_back();
        Push(Kind::TouchMove, 0, position - side * half);
        Push(Kind::TouchMove, 1, position + side * half);
    }
    pending_.emplace_back();
    Push(Kind::TouchUp, 0, position - side * end);
    Push(Kind::TouchUp, 1, position + side * end);
}

void DesktopPointerInput::Key(KeyCode key, bool down) {
    InputEvent e;
    e.kind = down ? Kind::KeyDown : Kind::KeyUp;
    e.key = key;
    Add(e);
}

void DesktopPointerInput::Leave() {
    if (!leftDown_) return;
    InputEvent e;
    e.kind = Kind::TouchCancel;
    Add(e);
    if (twoFingers_) {
        e.id = 1;
        Add(e);
    }
    // A later ButtonUp then reports the mouse alone, with no TouchUp for a finger already
    // cancelled.
    leftDown_ = false;
    twoFingers_ = false;
}

void DesktopPointerInput::Poll(double time, std::vector<InputEvent>& out) {
    for (InputEvent& e : pending_.front()) {
        e.time = time;
        out.push_back(e);
    }
    pending_.pop_front();
    // Add writes to back() and Poll reads front(), so at least one batch must exist at all times.
    if (pending_.empty()) pending_.emplace_back();
}

}  // namespace town::platform
