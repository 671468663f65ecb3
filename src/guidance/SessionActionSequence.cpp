/*
 * Runs member steps in order for one tracker, whose dynamic properties hold the current index, so
 * the shared definition keeps no progress of its own. ActiveProcess reads that index, passes the
 * succeeded members, has the game's manager request the next one and writes the index back.
 * Obliteration takes the same route through OnObliterate.
 */
#include "guidance/SessionActionSequence.h"

#include <utility>

#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"

namespace town {

namespace {
constexpr const char* kStep = "step";
}

using Status = SessionActionTracker::StatusCode;

std::shared_ptr<SessionActionSequence> SessionActionSequence::Create(const DictPtr& data,
                                                                     uint32_t id,
                                                                     ConditionPtr startConditions,
                                                                     uint32_t originatedFromQuest) {
    auto sequence = std::shared_ptr<SessionActionSequence>(new SessionActionSequence());
    sequence->Parse(data, id, std::move(startConditions), originatedFromQuest);
    return sequence;
}

void SessionActionSequence::SetDynamicProperties(DictPtr& propertiesDict) const {
    // Must be an int32_t, the type ActiveProcess reads back.
    propertiesDict->Set(kStep, Value(int32_t{0}));
    SessionActionCollection::SetDynamicProperties(propertiesDict);
}

// Goes by definition object, so the manager looks up the tracker itself.
void SessionActionSequence::ObliterateAllSteps(const Trackers& steps, Game& game) {
    if (!game.sessionActionManager) return;
    for (const auto& step : steps) game.sessionActionManager->Obliterate(*step->Definition(), game);
}

// Returns whether anything moved. With members succeeded, succeeded and initial, a stored index of
// 0 becomes 2, the third is requested and the result is true.
bool SessionActionSequence::ActiveProcess(Game& game, SessionActionTracker& action) const {
    const Trackers members = Members(action);
    if (action.Status() == Status::OBLITERATED) ObliterateAllSteps(members, game);
    if (action.Status() != Status::STARTED) return false;
    int32_t index = action.GetDynamic<int32_t>(kStep);
    bool changed = false;
    // An empty sequence skips the loop and succeeds at once.
    while (index < static_cast<int32_t>(members.size())) {
        const auto& member = members[static_cast<size_t>(index)];
        const Status status = member->Status();
        if (status == Status::FINISHED_SUCCESS) {
            ++index;
            changed = true;
            continue;
        }
        if (status == Status::FINISHED_FAILURE) {
            ObliterateAllSteps(members, game);
            action.MarkFailed();
            changed = true;
        } else if (status == Status::INITIAL && game.sessionActionManager) {
            game.sessionActionManager->Request(member, game);
            changed = true;
        }
        // Any other status (a member obliterated by itself among them) waits.
        action.SetDynamic(kStep, Value(index));
        return changed;
    }
    action.MarkSucceeded();
    action.SetDynamic(kStep, Value(index));
    return true;
}

// Expects a tracker already marked OBLITERATED; a STARTED one would be advanced instead.
void SessionActionSequence::OnObliterate(Game& game, SessionActionTracker& tracker) const {
    ActiveProcess(game, tracker);
}

}  // namespace town
