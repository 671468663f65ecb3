// The "expect" of "guidance": every tracker of the game's session-action manager, in the
// manager's order, by its step's type, its tag and its status; and of "input_locked": whether
// guided play holds every tap back (the GUI's block-everything element and the world's
// sentinels).
#include <stdexcept>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "support/TownScript.h"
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

}  // namespace

void RegisterGuidanceVerbs() {
    TownScript::AddExpectation("guidance", &ExpectGuidance);
    TownScript::AddExpectation("input_locked", &ExpectInputLocked);
}

}  // namespace town::test
