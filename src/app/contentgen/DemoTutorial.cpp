#include "app/contentgen/DemoTutorial.h"

#include <string>

namespace town::contentgen {

// Started with the game; the guide locks every tap, then after a moment presses the quest
// button with a sound. That tap is the quest's end, and the quest's end takes its guidance (and
// with it the lock) away. Its start chat waits 1.5 s in the postponed queue: the start of play
// loads for 1.1 s after the quest starts, and the daily bonus and the seasonal games it brings
// come first.
bool WriteDemoTutorial(const std::filesystem::path& out, const WriteFile& write) {
    const std::string quest =
        R"([
  {"type": "quest", "did": 1000, "name": "Welcome", "icon": "HudQuest.png", "dialog_package_did": 1,
   "start": {"conditions": {"type": "constant", "id": 1, "value": 1}, "dialog_sequence_id": 5,
             "postpone": 1.5},
   "end": {"conditions": {"type": "button_tap", "id": 2, "button_id": "quest"},
           "dialog_sequence_id": null},
   "session_actions": {"type": "array", "actions": [
     {"type": "lock_input"},
     {"type": "sequence", "actions": [
       {"type": "activate_hud_button", "target": ")" +
        std::string(kTutorialButtonId) + R"(", "postpone": 1.5, "sound": "Accept"}]}]},
   "post_session_actions": {"type": "sequence", "actions": []},
   "reward": null}
]
)";
    return write(out / "StreamingAssets/Quests/tutorial_quests.json", quest);
}

}  // namespace town::contentgen
