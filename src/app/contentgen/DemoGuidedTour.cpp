#include "app/contentgen/DemoGuidedTour.h"

#include <string>

namespace town::contentgen {

// Started once the garden quest (1004) is done, one step after another: the florist moves into
// the house and a traveller comes out; the florist wishes for apples and is tapped for the
// player; the next cottage bought starts clear of the one the welcome tutorial placed; the
// house's rent and the bakery's first slot are ready at once; the apple tart recipe is locked
// again; the harvest fair starts and completes; the traveller stops fleeing; last an ad
// placement is asked for. Steps that may find the town otherwise (a recipe already locked, the
// fair already running) are failproof, so the tour never stalls on them. A tap on the HUD's
// quest button ends it.
bool WriteDemoGuidedTour(const std::filesystem::path& out, const WriteFile& write) {
    const std::string wanderer = std::to_string(kTourWandererDid);
    const std::string quest =
        R"([
  {"type": "quest", "did": 1005, "name": "A guided tour", "icon": "HudQuest.png",
   "dialog_package_did": 1,
   "start": {"conditions": {"type": "complete_quest", "id": 1, "quest_id": 1004},
             "dialog_sequence_id": null},
   "end": {"conditions": {"type": "button_tap", "id": 2, "button_id": "quest"},
           "dialog_sequence_id": null},
   "session_actions": {"type": "sequence", "actions": [
     {"type": "spawn_resident", "resident_id": 203, "building_id": 10, "failproof": 1},
     {"type": "spawn_wanderer", "id": )" +
        wanderer + R"(},
     {"type": "force_wish", "definition_id": 203, "resource_id": 102, "failproof": 1},
     {"type": "mock_click_simulated", "definition_id": 203},
     {"type": "preplace_simulated_request", "definition_id": 30, "position": {"x": 180, "y": 200}},
     {"type": "force_rent_ready", "building_did": 10},
     {"type": "force_crafting_instance_ready", "building_did": 20, "slot_id": 0},
     {"type": "lock_recipe", "id": 1009, "failproof": 1},
     {"type": "start_micro_event", "id": 1, "failproof": 1},
     {"type": "complete_micro_event", "id": 1, "failproof": 1},
     {"type": "disable_flee", "id": )" +
        wanderer + R"(, "failproof": 1},
     {"type": "call_playhaven", "placement": "guided_tour_done"}]},
   "post_session_actions": {"type": "sequence", "actions": []},
   "reward": null}
]
)";
    return write(out / "StreamingAssets/Quests/guided_tour_quests.json", quest);
}

}  // namespace town::contentgen
