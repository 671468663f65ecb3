// What the input devices report for the current frame: touches, keys, mouse and acceleration.
// The input stage (InputSystem) fills it once at the start of each frame; the rest of the frame
// only reads it.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/input/GUIEvent.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace town::platform {

class Input {
  public:
    static constexpr int kMouseButtonCount = 3;

    // The engine time this frame's state belongs to.
    double time() const { return time_; }

    // Fingers in the order they went down; a finger that ended or was cancelled is reported
    // for that one frame and gone the next.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range outside 0 .. touchCount() - 1.
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Held during this frame / went down this frame / went up this frame.
    bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }

    // Buttons 0 (left), 1 (right) and 2 (middle); any other number is never pressed.
    bool GetMouseButton(int button) const { return Button(button).held; }
    bool GetMouseButtonDown(int button) const { return Button(button).down; }
    bool GetMouseButtonUp(int button) const { return Button(button).up; }
    // Screen pixels, origin at the bottom left.
    Vector2 mousePosition() const { return mousePosition_; }

    // This frame's mouse and key reports for interface code, in the order they happened.
    const std::vector<GUIEvent>& guiEvents() const { return guiEvents_; }

    // In units of gravity; a device lying face up on a table reads (0, 0, -1), the value until
    // a reading arrives.
    Vector3 acceleration() const { return acceleration_; }

  private:
    friend class InputSystem;

    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    const Switch& Button(int button) const {
        static const Switch kNone;
        return button >= 0 && button < kMouseButtonCount ? buttons_[size_t(button)] : kNone;
    }

    double time_ = 0.0;
    std::vector<Touch> touches_;
    std::array<Switch, kKeyCodeCount> keys_{};
    std::array<Switch, kMouseButtonCount> buttons_{};
    Vector2 mousePosition_;
    std::vector<GUIEvent> guiEvents_;
    Vector3 acceleration_{0.0f, 0.0f, -1.0f};
};

}  // namespace town::platform
