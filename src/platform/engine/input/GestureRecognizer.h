// Turns each frame's touches into finger gestures: downs and ups, tap, long press, drag and
// two-finger pinch, delivered to the subscribed listeners.
//
// Each finger makes at most one of: a tap (released before a long press and without a drag), a
// long press (held still for longPressDuration; a later move may still start a drag, a release
// then is no tap), or a drag (DragBegin and a first DragMove once it leaves moveTolerance, then
// a DragMove in each frame it moves and a DragStationary in each frame it rests, DragEnd when it
// lifts). The first two fingers down form a pinch once their distance changes by pinchTolerance:
// a drag of either ends first, PinchBegin follows, then a PinchMove in each frame either moves,
// and PinchEnd when either lifts; both make no other gesture until they lift. A cancelled touch
// reports FingerUp and ends its drag or pinch but is never a tap.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/input/GestureListener.h"
#include "platform/engine/input/GestureSettings.h"
#include "platform/engine/input/Input.h"

namespace town::platform {

class GestureRecognizer {
  public:
    explicit GestureRecognizer(GestureSettings settings = {}) : settings_(settings) {}

    const GestureSettings& Settings() const { return settings_; }

    // A listener is called at most once per callback however often it subscribes. It may
    // unsubscribe itself or others during a callback; a listener that subscribes during a
    // callback hears from the next callback on.
    void Subscribe(GestureListener* listener);
    void Unsubscribe(GestureListener* listener);

    // Reads the frame's touches (after the input stage has filled them) and calls back. A
    // listener that throws is logged and skipped; the recogniser goes on.
    void Process(const Input& input);

  private:
    struct Finger {
        int id = 0;
        Vector2 start;
        Vector2 position;
        Vector2 lastDrag;  // position of the previous drag report
        double downTime = 0.0;
        bool moved = false;   // moved this frame
        bool lifted = false;  // ended or cancelled this frame
        bool cancelled = false;
        bool dragging = false;
        bool longPressed = false;
        bool consumed = false;   // taken by a pinch: no more gestures of its own
        bool announced = false;  // its FingerDown was reported
    };

    void ReportDownsAndUps(const Input& input);
    void ProcessPinch();
    void ProcessSingle(Finger& f, double time);
    Finger* Find(int id);

    template <typename... Params, typename... Args>
    void Emit(std::string_view name, void (GestureListener::*callback)(Params...), Args... args);

    GestureSettings settings_;
    std::vector<GestureListener*> listeners_;
    std::vector<Finger> fingers_;  // in the order they went down
    // The candidate pair (the first two fingers down) and its distance when it formed.
    int pairA_ = -1;
    int pairB_ = -1;
    float pairStartDistance_ = 0.0f;
    bool pinching_ = false;
    float pinchDistance_ = 0.0f;
};

}  // namespace town::platform
