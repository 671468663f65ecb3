// An input source that replays a fixed list of timed events: written by tests, or read from a
// JSON script for the headless host.
//
// A script is a JSON array of events in time order. Every event has "time" (seconds, >= 0, not
// earlier than the event before) and exactly one of:
//   "touch": "down" | "move" | "up" | "cancel", with "finger" (int >= 0) and "x", "y" (screen
//            pixels from the bottom left; optional for "up" and "cancel")
//   "key":   "down" | "up", with "code": "Escape" (the back button) or "Home"
//   "mouse": "down" | "up" | "move", with "button" (0 left, 1 right, 2 middle; not for "move")
//            and "x", "y" (optional for "down" and "up"); or "wheel", with "steps" (positive
//            away from the user) and optional "x", "y" (where the pointer moves first)
//   "acceleration": [x, y, z] in units of gravity
// A finger, key or button must be down before it moves or goes up, and up before it goes down
// again. For example:
//   [{"time": 0.0, "touch": "down", "finger": 0, "x": 120, "y": 300},
//    {"time": 0.1, "touch": "up", "finger": 0},
//    {"time": 0.5, "key": "down", "code": "Escape"}]
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/InputEvent.h"
#include "platform/engine/input/InputSource.h"

namespace town::platform {

class ScriptedInput : public InputSource {
  public:
    // Events in time order (a later event never has an earlier time).
    explicit ScriptedInput(std::vector<InputEvent> events);

    // Throw InputScriptError naming the script (`name`, or the path) and the place: the line and
    // column of a JSON syntax error, or the event number (from 1) and field of a bad event.
    static ScriptedInput Parse(std::string_view text, std::string_view name);
    static ScriptedInput Load(const std::string& path);

    void Poll(double time, std::vector<InputEvent>& out) override;

    const std::vector<InputEvent>& Events() const { return events_; }
    // True once every event has been handed out.
    bool Finished() const { return next_ >= events_.size(); }

  private:
    std::vector<InputEvent> events_;
    size_t next_ = 0;
};

}  // namespace town::platform
