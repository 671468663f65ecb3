/*
 * Lists the debris states and the commands that lead from one to the next, and hands both lists to
 * KindTables::Make, which fills the caller's table and machine.
 */
#include "world/behaviours/DebrisStateSetup.h"

#include "world/behaviours/KindTables.h"
#include "world/behaviours/SimulatedDebris.h"

namespace town {

// Both lists are joined by state name, so a renamed state must change in each. A rushed clearing
// runs clearing, clearing_more, priming_rush, confirming_rush, rushing, deleting. Although
// "clearing" and "confirming_rush" share one object, their names keep their transitions apart:
// RUSH has a row only under the second, and ABORT there leads back to "clearing". COMPLETE during
// the wait has no row under "confirming_rush".
void DebrisStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine,
                                bool friendMode) {
    using D = Simulated::Debris;
    // "confirming_rush" is the clearing state itself: it waits there for the rush answer.
    // clang-format off
    const KindTables::NamedState named[] = {
        {"unpurchased",     D::Unpurchased},
        {"inactive",        D::Inactive},
        {"clearing",        D::Clearing},
        {"clearing_more",   D::ClearingMoreInfo},
        {"priming_rush",    D::PrimingRush},
        {"confirming_rush", D::Clearing},
        {"rushing",         D::RushingClearing},
        {"deleting",        D::Deleting},
        {"deleted",         D::Deleted},
    };
    // clang-format on
    using T = Command::TYPE;
    // clang-format off
    const KindTables::Transition transitions[] = {
        {"unpurchased",     T::PURCHASE, "inactive"},
        {"inactive",        T::CLEAR,    "clearing"},
        {"clearing",        T::COMPLETE, "deleting"},
        {"clearing",        T::CLICKED,  "clearing_more"},
        {"clearing_more",   T::RUSH,     "priming_rush"},
        {"clearing_more",   T::COMPLETE, "deleting"},
        {"clearing_more",   T::CLICKED,  "clearing"},
        {"clearing_more",   T::ABORT,    "clearing"},
        {"priming_rush",    T::COMPLETE, "confirming_rush"},
        {"confirming_rush", T::RUSH,     "rushing"},
        {"confirming_rush", T::ABORT,    "clearing"},
        {"rushing",         T::COMPLETE, "deleting"},
        {"deleting",        T::CLICKED,  "deleted"},
    };
    // clang-format on
    KindTables::Make(named, transitions, friendMode, actions, machine);
}

}  // namespace town
