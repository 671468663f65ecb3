// Mouse and keyboard of a desktop window turned into the events a phone would give: the left
// button is one finger, the wheel a pinch and a drag with a modifier held two fingers mirrored
// about the window's centre. The window hands its events here; the input stage polls them.
#pragma once

#include <deque>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/input/InputSource.h"
#include "platform/engine/input/KeyCode.h"

namespace town::platform {

class DesktopPointerInput : public InputSource {
  public:
    // Half the distance between the two fingers of a wheel pinch as it starts, in pixels.
    static constexpr float kPinchHalfSpan = 60.0f;
    // How much one wheel step spreads (or closes) the pinch.
    static constexpr float kPinchStep = 1.15f;
    // The frames a wheel pinch's fingers move in: the gesture recogniser sees a pinch only in
    // fingers that stay down while they move, and starts it once their distance has changed
    // by its tolerance, so the spread is handed out a share a poll between the downs and ups.
    static constexpr int kPinchMoves = 4;

    // Positions are screen pixels, origin bottom left; `centre` is the window's middle.
    explicit DesktopPointerInput(Vector2 centre) : centre_(centre) {}
    void SetCentre(Vector2 centre) { centre_ = centre; }

    // Buttons 0 left, 1 right, 2 middle; only the left one touches. With `modifier` held the
    // left button puts a second finger down opposite the first, about the centre.
    void ButtonDown(int button, Vector2 position, bool modifier);
    void ButtonUp(int button, Vector2 position);
    void Move(Vector2 position);
    // Positive steps spread two fingers about the position (zoom in), negative close them:
    // the downs, kPinchMoves moves and the ups, each on a poll of its own. Ignored while the
    // left button is down.
    void Wheel(float steps, Vector2 position);
    void Key(KeyCode key, bool down);
    // An event from elsewhere (a script's touches and keys), handed out with the next poll, or
    // after a wheel pinch still under way.
    void Add(const InputEvent& event) { pending_.back().push_back(event); }
    // The window lost its pointer: fingers still down are cancelled.
    void Leave();

    // Hands out what was gathered since the last poll, stamped with `time`; while a wheel
    // pinch is under way, its next share, and what came after it waits behind it.
    void Poll(double time, std::vector<InputEvent>& out) override;

  private:
    void Push(InputEvent::Kind kind, int id, Vector2 position);
    Vector2 Mirror(Vector2 p) const { return centre_ * 2.0f - p; }

    Vector2 centre_;
    bool leftDown_ = false;
    bool twoFingers_ = false;
    // The next poll's events, then those of the polls after it.
    std::deque<std::vector<InputEvent>> pending_{1};
};

}  // namespace town::platform
