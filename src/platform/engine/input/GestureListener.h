// Receiver of the finger-gesture recogniser's callbacks. Positions are screen pixels with the
// origin at the bottom left. Within one frame every FingerDown and FingerUp comes before the
// gestures of that frame. Override what is needed; the rest do nothing.
#pragma once

#include "platform/engine/Vector2.h"

namespace town::platform {

class GestureListener {
  public:
    virtual ~GestureListener() = default;

    virtual void FingerDown(int fingerIndex, Vector2 pos) {}
    // timeHeldDown: seconds since that finger went down.
    virtual void FingerUp(int fingerIndex, Vector2 pos, float timeHeldDown) {}
    virtual void Tap(Vector2 pos) {}
    virtual void LongPress(Vector2 pos) {}
    virtual void DragBegin(Vector2 pos, Vector2 startPos) {}
    // delta: movement since the previous drag report (since the start for the first one).
    virtual void DragMove(Vector2 pos, Vector2 delta) {}
    virtual void DragStationary(Vector2 pos) {}
    virtual void DragEnd(Vector2 pos) {}
    virtual void PinchBegin(Vector2 pos1, Vector2 pos2) {}
    // delta: change of the distance between the two fingers since the previous report.
    virtual void PinchMove(Vector2 pos1, Vector2 pos2, float delta) {}
    virtual void PinchEnd(Vector2 pos1, Vector2 pos2) {}
};

}  // namespace town::platform
