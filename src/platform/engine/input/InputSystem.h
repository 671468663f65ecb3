// The engine's input stage: once per frame it takes the source's events up to the frame time
// and turns them into that frame's Input state.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/engine/input/InputSource.h"

namespace town::platform {

class InputSystem {
  public:
    // A new touch counts as a repeated tap when it begins this soon after the previous touch
    // ended (seconds) and this close to where it ended (pixels).
    static constexpr double kMultiTapInterval = 0.3;
    static constexpr float kMultiTapRadius = 25.0f;

    // Null: no device reports anything.
    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
    const std::shared_ptr<InputSource>& Source() const { return source_; }

    // Builds the state of the frame that starts at `time`. Each finger, key and mouse button
    // changes at most once per frame, so every report is seen: a finger that goes down keeps
    // its later events for the next frame, as does a key or button that changed already.
    void BeginFrame(double time);
    const Input& State() const { return input_; }

  private:
    struct Blocked;
    void Apply(const InputEvent& e, Blocked& blocked, std::vector<InputEvent>& later);
    bool ApplyTouch(const InputEvent& e, Blocked& blocked);
    bool ApplySwitch(Input::Switch& s, bool down, bool& changed);
    Touch* FindTouch(int fingerId);
    // Adds the interface report of an applied mouse or key event.
    void AddGUIEvent(const InputEvent& e, Vector2 previousMouse);

    std::shared_ptr<InputSource> source_;
    Input input_;
    std::vector<InputEvent> deferred_;
    double lastTime_ = 0.0;
    bool started_ = false;
    // The last touch that ended (for tap counts).
    double lastEndTime_ = -1.0;
    Vector2 lastEndPosition_;
    int lastTapCount_ = 0;
    // The last mouse button press (for click counts).
    int lastClickButton_ = -1;
    double lastClickTime_ = -1.0;
    Vector2 lastClickPosition_;
    int lastClickCount_ = 0;
};

}  // namespace town::platform
