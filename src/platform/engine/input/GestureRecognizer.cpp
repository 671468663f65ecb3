/*
 * Turns each frame's touches into finger, tap, long press, drag and pinch callbacks for the
 * subscribed listeners. Process first brings the finger records up to date and reports downs and
 * ups, then looks for a pinch, and last treats each finger by itself. The pinch goes before the
 * single fingers because it marks its two as consumed, which keeps them from also giving taps or
 * drags. Lifted fingers stay recorded until the end of the frame, so that the later stages can
 * still close their gestures.
 */
#include "platform/engine/input/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/services/LogSink.h"

namespace town::platform {

// Null and repeated subscriptions are ignored, so a listener hears each report once. The pointer
// isn't owned: a listener has to unsubscribe before it is destroyed.
void GestureRecognizer::Subscribe(GestureListener* listener) {
    if (listener == nullptr) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void GestureRecognizer::Unsubscribe(GestureListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// Calls one callback on the listeners in order of subscription. A std::exception from one is
// logged by the callback's name and the rest are still called; anything else thrown passes through
// to the caller of Process.
template <typename... Params, typename... Args>
void GestureRecognizer::Emit(std::string_view name, void (GestureListener::*callback)(Params...),
                             Args... args) {
    // A copy, so listeners may (un)subscribe meanwhile; one that left is not called any more.
    auto listeners = listeners_;
    for (GestureListener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        try {
            (listener->*callback)(args...);
        } catch (const std::exception& e) {
            LogSink::Error("Gesture callback " + std::string(name) + " failed: " + e.what());
        }
    }
}

void GestureRecognizer::Process(const Input& input) {
    ReportDownsAndUps(input);
    ProcessPinch();
    for (Finger& f : fingers_) ProcessSingle(f, input.time());

    fingers_.erase(
        std::remove_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.lifted; }),
        fingers_.end());
    // Once a finger of the pair is gone its id may be used again, so the pair is forgotten and a
    // new touch can't inherit its starting distance.
    if (Find(pairA_) == nullptr || Find(pairB_) == nullptr) {
        pairA_ = pairB_ = -1;
        pinching_ = false;
    }
}

void GestureRecognizer::ReportDownsAndUps(const Input& input) {
    double now = input.time();
    for (Finger& f : fingers_) f.moved = false;
    std::vector<int> seen;
    for (const Touch& touch : input.touches()) {
        seen.push_back(touch.fingerId);
        Finger* f = Find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            Finger fresh;
            fresh.id = touch.fingerId;
            fresh.start = fresh.position = fresh.lastDrag = touch.position;
            fresh.downTime = now;
            fresh.announced = true;
            if (f != nullptr) {
                *f = fresh;  // a stale record of a reused id: start afresh
            } else {
                fingers_.push_back(fresh);
            }
            Emit("FingerDown", &GestureListener::FingerDown, touch.fingerId, touch.position);
            continue;
        }
        if (f == nullptr) {
            // Down before the recogniser looked: followed, but it makes no gesture.
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
            Finger adopted;
            adopted.id = touch.fingerId;
            adopted.start = adopted.position = adopted.lastDrag = touch.position;
            adopted.downTime = now;
            // Consumed from the start and never announced, so this finger gives no FingerUp
            // either.
            adopted.consumed = true;
            fingers_.push_back(adopted);
            continue;
        }
        if (!(touch.position == f->position)) {
            f->moved = true;
            f->position = touch.position;
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            f->lifted = true;
            // A cancelled finger still gets its FingerUp, but the mark keeps ProcessSingle from
            // reporting a tap.
            f->cancelled = touch.phase == TouchPhase::Canceled;
            if (f->announced) {
                Emit("FingerUp", &GestureListener::FingerUp, f->id, f->position,
                     static_cast<float>(now - f->downTime));
            }
        }
    }
    // A finger that vanished without an end report counts as cancelled where it was last seen.
    for (Finger& f : fingers_) {
        if (f.lifted || std::find(seen.begin(), seen.end(), f.id) != seen.end()) continue;
        f.lifted = f.cancelled = true;
        if (f.announced) {
            Emit("FingerUp", &GestureListener::FingerUp, f.id, f.position,
                 static_cast<float>(now - f.downTime));
        }
    }
}

void GestureRecognizer::ProcessPinch() {
    if (pinching_) {
        Finger* a = Find(pairA_);
        Finger* b = Find(pairB_);
        if (a == nullptr || b == nullptr) {
            pinching_ = false;  // cannot happen with a sound input stage
            pairA_ = pairB_ = -1;
        } else if (a->lifted || b->lifted) {
            // Both fingers stay consumed after the end, so the one still down gives no tap or drag
            // until it is lifted and put down again.
            pinching_ = false;
            pairA_ = pairB_ = -1;
            Emit("PinchEnd", &GestureListener::PinchEnd, a->position, b->position);
        } else if (a->moved || b->moved) {
            float d = Vector2::Distance(a->position, b->position);
            float delta = d - pinchDistance_;
            pinchDistance_ = d;
            Emit("PinchMove", &GestureListener::PinchMove, a->position, b->position, delta);
        }
        return;
    }
    Finger* a = nullptr;
    Finger* b = nullptr;
    // Takes the first two free fingers in the order of their records; a third is left to
    // ProcessSingle.
    for (Finger& f : fingers_) {
        if (f.lifted || f.consumed) continue;
        if (a == nullptr) {
            a = &f;
        } else if (b == nullptr) {
            b = &f;
        }
    }
    if (a == nullptr || b == nullptr) {
        pairA_ = pairB_ = -1;
        return;
    }
    float d = Vector2::Distance(a->position, b->position);
    // A new pair only has its distance noted in this frame. The spread is measured from here, not
    // from where each finger went down.
    if (a->id != pairA_ || b->id != pairB_) {
        pairA_ = a->id;
        pairB_ = b->id;
        pairStartDistance_ = d;
        return;
    }
    // Spreading and closing both count: with a tolerance of 10 and a start of 120, the pinch
    // begins at 130 or 110.
    if (std::fabs(d - pairStartDistance_) < settings_.pinchTolerance) return;
    for (Finger* f : {a, b}) {
        if (f->dragging) {
            f->dragging = false;
            // An open drag is ended before PinchBegin, so listeners never see one finger in both
            // gestures.
            Emit("DragEnd", &GestureListener::DragEnd, f->position);
        }
        f->consumed = true;
    }
    pinching_ = true;
    // Later deltas count from here, without the distance that it took to begin: a pinch begun at
    // 131 that reaches 135 reports 4.
    pinchDistance_ = d;
    Emit("PinchBegin", &GestureListener::PinchBegin, a->position, b->position);
}

void GestureRecognizer::ProcessSingle(Finger& f, double time) {
    if (f.consumed) return;
    if (f.lifted) {
        if (f.dragging) {
            // A drag gets its end even when the finger was cancelled, so each DragBegin is closed.
            Emit("DragEnd", &GestureListener::DragEnd, f.position);
        } else if (!f.cancelled && !f.longPressed) {
            Emit("Tap", &GestureListener::Tap, f.position);
        }
        return;
    }
    if (!f.dragging && Vector2::Distance(f.position, f.start) > settings_.moveTolerance) {
        f.dragging = true;
        f.lastDrag = f.position;
        Emit("DragBegin", &GestureListener::DragBegin, f.position, f.start);
        // The first delta covers the whole way from the start, so the deltas add up to the full
        // movement. With a tolerance of 10, a finger going from x 100 to 112 reports 12, and then
        // 3 at 115.
        Emit("DragMove", &GestureListener::DragMove, f.position, f.position - f.start);
    } else if (f.dragging) {
        if (f.position == f.lastDrag) {
            Emit("DragStationary", &GestureListener::DragStationary, f.position);
        } else {
            Vector2 delta = f.position - f.lastDrag;
            f.lastDrag = f.position;
            Emit("DragMove", &GestureListener::DragMove, f.position, delta);
        }
    }
    // The slack keeps a press of exactly the duration, on summed frame times, from slipping.
    if (!f.dragging && !f.longPressed && time - f.downTime >= settings_.longPressDuration - 1e-9) {
        // Reports the press once per finger and rules out a tap on release. A drag can still begin
        // afterwards.
        f.longPressed = true;
        Emit("LongPress", &GestureListener::LongPress, f.position);
    }
}

// The result points into fingers_, so it must not be kept across an insertion or removal there.
GestureRecognizer::Finger* GestureRecognizer::Find(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

}  // namespace town::platform
