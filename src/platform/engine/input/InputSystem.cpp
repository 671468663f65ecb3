/*
 * Builds one frame's Input from the events held back by the last frame, followed by those the
 * source reports up to the frame time. BeginFrame clears the per-frame flags and drops finished
 * touches, then passes each event through Apply, which either settles it or puts it on the list
 * for the next frame. Blocked lives for one such pass and remembers what has changed already. The
 * marks for tap and click counts outlive the frame, so that a repeat is recognised several frames
 * later.
 */
#include "platform/engine/input/InputSystem.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/engine/Screen.h"

namespace town::platform {

// Per frame: which fingers changed already and which event channels wait for the next frame.
struct InputSystem::Blocked {
    std::set<std::pair<int, int>> waiting;  // (channel kind, id) with an event held back
    std::set<int> fingersBegan;
    std::set<int> keysChanged;
    std::set<int> buttonsChanged;
};

namespace {

// Events of one channel keep their order; those of different channels may overtake each other when
// one is held back.
enum Channel { kTouchChannel, kKeyChannel, kMouseChannel, kAccelerationChannel };

std::pair<int, int> ChannelOf(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            return {kTouchChannel, e.id};
        case Kind::KeyDown:
        case Kind::KeyUp:
            return {kKeyChannel, static_cast<int>(e.key)};
        case Kind::MouseDown:
        case Kind::MouseUp:
        case Kind::MouseMove:
        case Kind::MouseWheel:
            // Buttons, moves and wheel share a channel: when a release has to wait, the moves
            // after it wait too, and the pointer does not run ahead of it.
            return {kMouseChannel, 0};
        case Kind::Acceleration:
            break;
    }
    return {kAccelerationChannel, 0};
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void InputSystem::BeginFrame(double time) {
    // Zero on the first frame, which has no predecessor, and when time runs backwards.
    float dt = started_ ? static_cast<float>(std::max(0.0, time - lastTime_)) : 0.0f;
    started_ = true;
    lastTime_ = time;
    input_.time_ = time;

    auto& touches = input_.touches_;
    // Must happen before events are applied: a TouchDown held back because its finger was just
    // lifted now finds no old touch and can start a new one. Otherwise ApplyTouch would put it off
    // again.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) { return IsOver(t.phase); }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
        t.deltaTime = dt;
    }
    for (auto& k : input_.keys_) k.down = k.up = false;
    for (auto& b : input_.buttons_) b.down = b.up = false;
    input_.guiEvents_.clear();

    // The held-back events are older than what the source appends now, so they go first.
    std::vector<InputEvent> events = std::move(deferred_);
    deferred_.clear();
    if (source_) source_->Poll(time, events);

    Blocked blocked;
    std::vector<InputEvent> later;
    for (const InputEvent& e : events) Apply(e, blocked, later);
    deferred_ = std::move(later);

    // Needs the final phases, so it follows all events. A finger that moved by +5 and then -5
    // pixels within the frame has no delta and counts as resting.
    for (Touch& t : touches) {
        if (t.phase == TouchPhase::Moved && t.deltaPosition == Vector2()) {
            t.phase = TouchPhase::Stationary;
        }
        // A cancelled touch leaves the mark of the previous end as it is. If several touches end
        // in one frame, the last in the list counts.
        if (t.phase == TouchPhase::Ended) {
            lastEndTime_ = time;
            lastEndPosition_ = t.position;
            lastTapCount_ = t.tapCount;
        }
    }
}

// Once an event of a channel is held back, the later ones follow it unexamined, so none overtakes
// it. False from ApplyTouch or ApplySwitch means "not in this frame"; a redundant event gives true
// and is simply used up.
void InputSystem::Apply(const InputEvent& e, Blocked& blocked, std::vector<InputEvent>& later) {
    auto channel = ChannelOf(e);
    if (blocked.waiting.count(channel) != 0) {
        later.push_back(e);
        return;
    }
    using Kind = InputEvent::Kind;
    bool applied = true;
    // Taken before the event can move the pointer; AddGUIEvent computes the delta of a move from
    // it.
    Vector2 previousMouse = input_.mousePosition_;
    // Whether the interface pass hears of it: a button or key that really changed, a move.
    bool report = true;
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
        case Kind::TouchCancel:
            applied = ApplyTouch(e, blocked);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp: {
            int k = static_cast<int>(e.key);
            bool changed = blocked.keysChanged.count(k) != 0;
            bool was = input_.keys_[size_t(k)].held;
            applied = ApplySwitch(input_.keys_[size_t(k)], e.kind == Kind::KeyDown, changed);
            // A repeated down of a held key changes nothing and is not reported.
            report = input_.keys_[size_t(k)].held != was;
            if (changed) blocked.keysChanged.insert(k);
            break;
        }
        case Kind::MouseDown:
        case Kind::MouseUp: {
            if (e.id < 0 || e.id >= Input::kMouseButtonCount) break;
            bool changed = blocked.buttonsChanged.count(e.id) != 0;
            bool was = input_.buttons_[size_t(e.id)].held;
            applied =
                ApplySwitch(input_.buttons_[size_t(e.id)], e.kind == Kind::MouseDown, changed);
            report = input_.buttons_[size_t(e.id)].held != was;
            if (changed) blocked.buttonsChanged.insert(e.id);
            // A press or release that has to wait must not move the pointer yet; its position is
            // used when it is applied.
            if (applied && e.position) input_.mousePosition_ = *e.position;
            break;
        }
        case Kind::MouseMove:
            if (e.position) input_.mousePosition_ = *e.position;
            break;
        case Kind::MouseWheel:
            // The wheel makes phone input only through a window's pointer (a pinch); here it
            // just brings the pointer where it turned.
            if (e.position) input_.mousePosition_ = *e.position;
            report = false;
            break;
        case Kind::Acceleration:
            input_.acceleration_ = e.acceleration;
            break;
    }
    if (!applied) {
        blocked.waiting.insert(channel);
        later.push_back(e);
    } else if (report) {
        AddGUIEvent(e, previousMouse);
    }
}

void InputSystem::AddGUIEvent(const InputEvent& e, Vector2 previousMouse) {
    using Kind = InputEvent::Kind;
    // Interface code counts y from the top: on a screen 600 pixels high, 100 from the bottom
    // becomes 500.
    auto toGui = [](Vector2 p) { return Vector2(p.x, static_cast<float>(Screen::height()) - p.y); };
    GUIEvent g;
    g.mousePosition = toGui(input_.mousePosition_);
    switch (e.kind) {
        case Kind::MouseDown: {
            if (e.id < 0 || e.id >= Input::kMouseButtonCount) return;
            // Measured from press to press in event time, not frame time. Presses of one button on
            // one spot at 1.00, 1.20 and 1.45 s count 1, 2 and 3, as each gap is within the
            // interval.
            bool repeat =
                e.id == lastClickButton_ && lastClickTime_ >= 0.0 &&
                e.time - lastClickTime_ <= kMultiTapInterval &&
                Vector2::Distance(input_.mousePosition_, lastClickPosition_) <= kMultiTapRadius;
            lastClickCount_ = repeat ? lastClickCount_ + 1 : 1;
            lastClickButton_ = e.id;
            lastClickTime_ = e.time;
            lastClickPosition_ = input_.mousePosition_;
            g.type = GUIEvent::Type::MouseDown;
            g.button = e.id;
            g.clickCount = lastClickCount_;
            break;
        }
        case Kind::MouseUp:
            if (e.id < 0 || e.id >= Input::kMouseButtonCount) return;
            g.type = GUIEvent::Type::MouseUp;
            g.button = e.id;
            // A release carries the count of its press, or 1 if another button was pressed since.
            g.clickCount = e.id == lastClickButton_ ? lastClickCount_ : 1;
            break;
        case Kind::MouseMove: {
            g.type = GUIEvent::Type::MouseMove;
            // With several buttons held, the lowest number names the drag.
            for (int b = 0; b < Input::kMouseButtonCount; ++b) {
                if (input_.buttons_[size_t(b)].held) {
                    g.type = GUIEvent::Type::MouseDrag;
                    g.button = b;
                    break;
                }
            }
            g.delta = g.mousePosition - toGui(previousMouse);
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            g.type = e.kind == Kind::KeyDown ? GUIEvent::Type::KeyDown : GUIEvent::Type::KeyUp;
            g.keyCode = e.key;
            break;
        default:
            return;
    }
    input_.guiEvents_.push_back(g);
}

// For a down and an up in the same frame, the down sets `changed` and the up returns false; the
// next frame then shows `up` with `held` false.
bool InputSystem::ApplySwitch(Input::Switch& s, bool down, bool& changed) {
    if (s.held == down) return true;  // already in that state: nothing to report
    if (changed) return false;        // a second change this frame waits
    s.held = down;
    (down ? s.down : s.up) = true;
    changed = true;
    return true;
}

bool InputSystem::ApplyTouch(const InputEvent& e, Blocked& blocked) {
    using Kind = InputEvent::Kind;
    Touch* t = FindTouch(e.id);
    if (e.kind == Kind::TouchDown) {
        if (t != nullptr) return !IsOver(t->phase);  // lifted this frame: down again next frame
        if (!e.position) return true;
        Touch touch;
        touch.fingerId = e.id;
        touch.phase = TouchPhase::Began;
        touch.position = *e.position;
        // Compares frame times. If a touch with count 1 ended at 2.0 s, a new one at 2.2 s and 10
        // pixels away gets count 2.
        bool repeat = lastEndTime_ >= 0.0 && input_.time_ - lastEndTime_ <= kMultiTapInterval &&
                      Vector2::Distance(*e.position, lastEndPosition_) <= kMultiTapRadius;
        touch.tapCount = repeat ? lastTapCount_ + 1 : 1;
        input_.touches_.push_back(touch);
        blocked.fingersBegan.insert(e.id);
        return true;
    }
    if (t == nullptr || IsOver(t->phase)) return true;  // not down: nothing to move or lift
    // A finger shows nothing but Began in the frame it lands, so even the shortest tap spans two
    // frames: Began, then Ended.
    if (blocked.fingersBegan.count(e.id) != 0) return false;
    if (e.position) {
        // Sums all moves of the frame: from (10, 10) over (14, 10) to (20, 10) gives (10, 0).
        t->deltaPosition += *e.position - t->position;
        t->position = *e.position;
    }
    if (e.kind == Kind::TouchMove) {
        t->phase = TouchPhase::Moved;
    } else {
        t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    }
    return true;
}

// The pointer holds only until touches_ grows or shrinks.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : input_.touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

}  // namespace town::platform
