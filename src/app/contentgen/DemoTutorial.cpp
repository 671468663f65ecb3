#include "app/contentgen/DemoTutorial.h"

#include <string>

namespace town::contentgen {

// Started with the game, one step after another: a prompt at the top to tap; an arrow on the
// house, which alone takes taps; a mask on the selected house's rush button; an arrow on the
// HUD's edit button, then a hand dragging from it to a resident; a locked footprint beside the
// house where the cottage goes; a reminder on the quest's own tracker. Last the guide locks
// every tap and after a moment presses the quest button with a sound. That tap is the quest's
// end, and the quest's end takes its guidance (and with it the lock) away. Its start chat waits
// 1.5 s in the postponed queue: the start of play loads for 1.1 s after the quest starts, and
// the daily bonus and the seasonal games it brings come first.
bool WriteDemoTutorial(const std::filesystem::path& out, const WriteFile& write) {
    const std::string edit = kTutorialEditButtonId;
    const std::string quest =
        R"([
  {"type": "quest", "did": 1000, "name": "Welcome", "icon": "HudQuest.png", "dialog_package_did": 1,
   "start": {"conditions": {"type": "constant", "id": 1, "value": 1}, "dialog_sequence_id": 5,
             "postpone": 1.5},
   "end": {"conditions": {"type": "button_tap", "id": 2, "button_id": "quest"},
           "dialog_sequence_id": null},
   "session_actions": {"type": "sequence", "actions": [
     {"type": "text_prompt", "text": "!!TUTORIAL_PROMPT_WELCOME", "anchor": "TOP"},
     {"type": "point_at_simulated", "definition_id": 10, "restrict_clicks": true},
     {"type": "screenmask_simulated", "selected": true, "subhud_subtarget": "Rush", "radius": 48,
      "texture": "spotlight"},
     {"type": "point_at_element", "target": ")" +
        edit + R"("},
     {"type": "tutorial_hand_pointer", "target": ")" +
        edit + R"(", "definition_id": 201, "texture": "HudCoin.png", "duration": 1},
     {"type": "footprint_guide", "position": {"x": 120, "y": 160, "z": 0}, "width": 40,
      "height": 40, "lock_placement": true,
      "end_conditions": {"type": "place", "id": 3, "simulated_id": 30,
                         "simulated_type": "building"}},
     {"type": "quest_reminder"},
     {"type": "array", "actions": [
       {"type": "lock_input"},
       {"type": "sequence", "actions": [
         {"type": "activate_hud_button", "target": ")" +
        std::string(kTutorialButtonId) + R"(", "postpone": 1.5, "sound": "Accept"}]}]}]},
   "post_session_actions": {"type": "sequence", "actions": []},
   "reward": null}
]
)";
    return write(out / "StreamingAssets/Quests/tutorial_quests.json", quest);
}

}  // namespace town::contentgen
