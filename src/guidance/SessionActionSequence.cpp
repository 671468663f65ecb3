#include "guidance/SessionActionSequence.h"

#include <utility>

#include "gamestate/Game.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"

namespace town {

namespace {
constexpr const char* kStep = "step";
}

using Status = SessionActionTracker::Status;

std::shared_ptr<SessionActionSequence> SessionActionSequence::Create(const DictPtr& data,
                                                                     uint32_t id,
                                                                     ConditionPtr startConditions,
                                                                     uint32_t originatedFromQuest) {
    auto sequence = std::shared_ptr<SessionActionSequence>(new SessionActionSequence());
    sequence->Parse(data, id, std::move(startConditions), originatedFromQuest);
    return sequence;
}

void SessionActionSequence::SetDynamicProperties(DynamicProperties& propertiesDict) const {
    propertiesDict.insert_or_assign(kStep, 0);
    SessionActionCollection::SetDynamicProperties(propertiesDict);
}

void SessionActionSequence::ObliterateAllSteps(const Trackers& steps, Game& game) {
    if (!game.sessionActionManager) return;
    for (const auto& step : steps) game.sessionActionManager->Obliterate(*step->Definition(), game);
}

bool SessionActionSequence::ActiveProcess(Game& game, SessionActionTracker& action) const {
    const Trackers members = Members(action);
    if (action.GetStatus() == Status::OBLITERATED) ObliterateAllSteps(members, game);
    if (action.GetStatus() != Status::STARTED) return false;
    int index = action.GetDynamic<int>(kStep);
    bool changed = false;
    while (index < static_cast<int>(members.size())) {
        const auto& member = members[static_cast<size_t>(index)];
        const Status status = member->GetStatus();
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
        action.SetDynamic(kStep, index);
        return changed;
    }
    action.MarkSucceeded();
    action.SetDynamic(kStep, index);
    return true;
}

void SessionActionSequence::OnObliterate(Game& game, SessionActionTracker& tracker) const {
    ActiveProcess(game, tracker);
}

}  // namespace town
