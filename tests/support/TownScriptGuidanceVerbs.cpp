// The "expect" of "guidance": every tracker of the game's session-action manager, in the
// manager's order, by its step's type, its tag and its status; of "input_locked": whether
// guided play holds every tap back (the GUI's block-everything element and the world's
// sentinels); of "guidance_left": whether any visual, whitelist entry or lock is still there;
// and of "listeners": how many click listeners a GUI element or a world object holds. "tour"
// taps through the demo's welcome tutorial as a player would.
#include <stdexcept>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

// "type tag STATUS", the tag "-" when there is none.
std::string Line(SessionActionTracker& tracker) {
    return tracker.Definition()->Type() + " " + tracker.Tag().value_or("-") + " " +
           SessionActionTracker::StatusName(tracker.Status());
}

// {"guidance": ["type tag STATUS", ...]}: the trackers in AllActions order; [] for none.
bool ExpectGuidance(TownScript& script, const DictPtr& step) {
    const Value& expected = step->Get("guidance");
    if (!expected.IsList()) throw ArgumentException("\"guidance\" is a list of tracker lines");
    std::string want;
    for (const Value& line : *expected.AsList()) want += "[" + line.AsString() + "]";
    std::string have;
    if (const auto& manager = script.TheGame().sessionActionManager)
        for (const auto& tracker : manager->AllActions()) have += "[" + Line(*tracker) + "]";
    if (have != want)
        throw std::runtime_error("the guidance runs " + (have.empty() ? "nothing" : have) +
                                 ", not " + (want.empty() ? "nothing" : want));
    return true;
}

// {"input_locked": bool}.
bool ExpectInputLocked(TownScript& script, const DictPtr& step) {
    using R = RestrictInteraction;
    const bool expected = MVUtils::LoadBool(step, "input_locked");
    const Simulation* world = script.TheGame().simulation.get();
    const bool gui = R::ContainsWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    const bool sims = world && R::ContainsWhitelistSimulated(*world, R::RESTRICT_SIM_ID);
    const bool slots = world && R::ContainsWhitelistExpansion(*world, R::RESTRICT_EXPANSION_ID);
    if (gui != expected || sims != expected || slots != expected)
        throw std::runtime_error(std::string("the lock holds the GUI ") + (gui ? "yes" : "no") +
                                 ", the world " + (sims ? "yes" : "no") + ", the slots " +
                                 (slots ? "yes" : "no"));
    return true;
}

// {"guidance_left": bool}: false when no spawn is registered, no GUI element is whitelisted
// and neither world whitelist nor its sentinels hold anything.
bool ExpectGuidanceLeft(TownScript& script, const DictPtr& step) {
    using R = RestrictInteraction;
    const bool expected = MVUtils::LoadBool(step, "guidance_left");
    std::string left;
    if (const auto& manager = script.TheGame().sessionActionManager;
        manager && manager->SpawnCount())
        left += std::to_string(manager->SpawnCount()) + " spawns; ";
    if (KXGUI* gui = KXGUI::GetCurrentInstance())
        if (const std::string listed = gui->PrintUnrestrictedElements(); !listed.empty())
            left += "GUI whitelist " + listed + "; ";
    if (const Simulation* world = script.TheGame().simulation.get()) {
        if (world->Whitelisted()) left += "world objects whitelisted; ";
        if (R::ContainsWhitelistExpansion(*world, R::RESTRICT_EXPANSION_ID))
            left += "expansion slots locked; ";
    }
    if (left.empty() == expected)
        throw std::runtime_error(expected ? "no guidance is left" : "guidance is left: " + left);
    return true;
}

// {"listeners": {target: count, ...}}: a target of the form "did:N", "@name" or an instance is
// a world object and counts its click listeners; anything else names a shown GUI element by
// guidance id or name and counts its button's.
bool ExpectListeners(TownScript& script, const DictPtr& step) {
    const DictPtr expected = MVUtils::LoadDict(step, "listeners");
    if (!expected) throw ArgumentException("\"listeners\" maps targets to counts");
    std::string wrong;
    for (const auto& [target, count] : *expected) {
        size_t have = 0;
        if (target.rfind("did:", 0) == 0 || target.rfind("@", 0) == 0) {
            const Simulated* object = World(script).FindSimulated(script.Target(target));
            if (!object) throw KeyNotFoundException("no object " + target);
            have = object->ClickListeners().size();
        } else {
            std::shared_ptr<KXGUIElement> element =
                FindGuiElement(script.Town().TheSession(), target);
            auto* button = dynamic_cast<KXGUIButton*>(element.get());
            if (!button) throw KeyNotFoundException("no GUI button " + target);
            have = button->ClickEvents().size();
        }
        if (static_cast<int64_t>(have) != count.AsInt64())
            wrong += target + " has " + std::to_string(have) + ", not " + count.ToString() + "; ";
    }
    if (!wrong.empty()) throw std::runtime_error("listeners: " + wrong);
    return true;
}

// The welcome tutorial's taps in its order: the prompt's bubble, the house, the selected
// house's rush button (its price asked and declined), the edit button twice (its arrow, then
// the hand on it: into the edit mode and out again), the cottage bought and accepted on the
// footprint, the reminder's bar. The quest's own lock and press follow by themselves.
constexpr const char* kTourSteps = R"([
  {"do": "tap_gui", "id": "speech_bubble"}, {"do": "wait", "frames": 2},
  {"do": "tap", "target": "did:10"}, {"do": "wait", "frames": 2},
  {"do": "tap_gui", "id": "SubHud_Rush"}, {"do": "wait", "frames": 2},
  {"do": "tap_gui", "id": "cancel_button"}, {"do": "wait", "frames": 3},
  {"do": "tap_gui", "id": "HudEditButton"}, {"do": "wait", "frames": 2},
  {"do": "tap_gui", "id": "HudEditButton"}, {"do": "wait", "frames": 2},
  {"do": "store_offer", "did": 30, "x": 120, "y": 160},
  {"do": "tap_gui", "id": "SubHud_Accept"}, {"do": "wait", "frames": 3},
  {"do": "tap_gui", "id": "QuestReminder_Bar"}, {"do": "wait", "frames": 2}
])";

// Then the reminder's quest status stays up under the lock until the quest's press ends both;
// its "okay" closes it.
constexpr const char* kTourEnd = R"([
  {"do": "wait", "frames": 20}, {"do": "tap_gui", "id": "okay"}, {"do": "wait", "frames": 3}
])";

// {lock (true)}: the tutorial's taps one after another, each step as the script would play
// it; with "lock" false it ends at the tutorial's lock, the quest status still shown.
bool Tour(TownScript& script, const DictPtr& step) {
    if (!step->ContainsKey("_steps")) {
        const ListPtr steps = Json::Parse(kTourSteps).AsList();
        if (MVUtils::LoadBool(step, "lock", true)) {
            // The parsed list held here: a temporary in the loop's head would end before it.
            const ListPtr end = Json::Parse(kTourEnd).AsList();
            for (const Value& sub : *end) steps->Add(sub);
        }
        step->Set("_steps", Value(steps));
        step->Set("_next", int64_t{0});
    }
    const ListPtr steps = step->Get("_steps").AsList();
    int64_t next = step->Get("_next").AsInt64();
    while (next < static_cast<int64_t>(steps->Count())) {
        const DictPtr sub = steps->Get(static_cast<size_t>(next)).AsDictionary();
        bool finished = false;
        try {
            finished = script.RunStep(sub);
        } catch (const std::exception& error) {
            throw std::runtime_error("tour step " + std::to_string(next + 1) + " (" +
                                     MVUtils::LoadString(sub, "do").value_or("") +
                                     "): " + error.what());
        }
        if (!finished) break;
        step->Set("_next", ++next);
    }
    if (next < static_cast<int64_t>(steps->Count())) return false;
    step->Remove("_steps");
    step->Remove("_next");
    return true;
}

}  // namespace

void RegisterGuidanceVerbs() {
    TownScript::AddVerb("tour", &Tour);
    TownScript::AddExpectation("guidance", &ExpectGuidance);
    TownScript::AddExpectation("input_locked", &ExpectInputLocked);
    TownScript::AddExpectation("guidance_left", &ExpectGuidanceLeft);
    TownScript::AddExpectation("listeners", &ExpectListeners);
}

}  // namespace town::test
