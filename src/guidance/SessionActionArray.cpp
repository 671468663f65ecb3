/*
 * Runs a group of steps side by side and derives the group's own result from theirs. PreActivate
 * lets the base build one tracker per member, then hands them all to the manager, which starts and
 * runs them like separate steps. ActiveProcess only reads the members' statuses, and PostComplete
 * carries the group's result back to them. The three methods reach the members through the list
 * kept in the group's tracker, so the shared step holds no run state.
 */
#include "guidance/SessionActionArray.h"

#include <utility>

#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"

namespace town {

using Status = SessionActionTracker::StatusCode;

std::shared_ptr<SessionActionArray> SessionActionArray::Create(const DictPtr& data, uint32_t id,
                                                               ConditionPtr startConditions,
                                                               uint32_t originatedFromQuest) {
    auto array = std::shared_ptr<SessionActionArray>(new SessionActionArray());
    array->Parse(data, id, std::move(startConditions), originatedFromQuest);
    return array;
}

void SessionActionArray::PreActivate(Game& game, SessionActionTracker& action) const {
    // The base call comes first, since it creates the list that Members reads below.
    SessionActionCollection::PreActivate(game, action);
    if (!game.sessionActionManager) return;
    for (const auto& member : Members(action)) game.sessionActionManager->Request(member, game);
}

bool SessionActionArray::ActiveProcess(Game& game, SessionActionTracker& action) const {
    bool changed = false;
    bool incomplete = false;
    // Every member is read, also after an obliterated or failed one: a read may finish it.
    for (const auto& member : Members(action)) {
        switch (member->Status()) {
            case Status::OBLITERATED:
                action.MarkObliterated(game);
                changed = true;
                break;
            case Status::FINISHED_FAILURE:
                action.MarkFailed();
                changed = true;
                break;
            case Status::FINISHED_SUCCESS:
                break;
            default:
                incomplete = true;
                break;
        }
    }
    // Ended members do not count as incomplete, so the status test keeps a group that a member has
    // just failed from being marked succeeded: with success, success, failure, incomplete stays
    // false but the group is no longer STARTED. A group without members succeeds on its first
    // pass.
    if (!incomplete && action.Status() == Status::STARTED) {
        action.MarkSucceeded();
        return true;
    }
    return changed;
}

void SessionActionArray::PostComplete(Game& game, SessionActionTracker& action) const {
    const Status status = action.Status();
    for (const auto& member : Members(action)) {
        // A member that already ended the opposite way keeps its result; only an obliterated group
        // overrides both.
        const Status memberStatus = member->Status();
        if (status == Status::OBLITERATED)
            member->MarkObliterated(game);
        else if (status == Status::FINISHED_FAILURE && memberStatus != Status::FINISHED_SUCCESS)
            member->MarkFailed();
        else if (status == Status::FINISHED_SUCCESS && memberStatus != Status::FINISHED_FAILURE)
            member->MarkSucceeded();
    }
}

}  // namespace town
