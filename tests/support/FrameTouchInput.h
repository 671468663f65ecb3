// Touches handed to the input stage one frame's share at a time, so that a test moves fingers
// frame by frame as a hand would, through the gesture recogniser and the GUI's main view.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/engine/input/InputEvent.h"
#include "platform/engine/input/InputSource.h"

namespace town::test {

class FrameTouchInput : public platform::InputSource {
  public:
    // Queues the events of one more frame (none: a frame in which nothing changes).
    void AddFrame(std::vector<platform::InputEvent> events) {
        frames_.push_back(std::move(events));
    }
    // Frames queued and not yet handed out.
    size_t PendingFrames() const { return frames_.size(); }

    // The next frame's events, on the poll's time.
    void Poll(double time, std::vector<platform::InputEvent>& out) override {
        if (frames_.empty()) return;
        for (platform::InputEvent& e : frames_.front()) {
            e.time = time;
            out.push_back(e);
        }
        frames_.pop_front();
    }

    // A finger's event at a screen point (pixels, origin bottom left).
    static platform::InputEvent Touch(platform::InputEvent::Kind kind, int finger,
                                      platform::Vector2 at) {
        platform::InputEvent e;
        e.kind = kind;
        e.id = finger;
        e.position = at;
        return e;
    }

  private:
    std::deque<std::vector<platform::InputEvent>> frames_;
};

}  // namespace town::test
