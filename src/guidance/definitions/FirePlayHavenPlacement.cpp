/*
 * Requests content for a named placement as the step activates. The request goes out from
 * PreActivate, and the run's tracker is not touched there.
 */
#include "guidance/definitions/FirePlayHavenPlacement.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/ConstantCondition.h"
#include "services/store/PlayHavenController.h"

namespace town {

std::shared_ptr<FirePlayHavenPlacement> FirePlayHavenPlacement::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<FirePlayHavenPlacement>(new FirePlayHavenPlacement());
    // The end condition is a constant true one, so the step does not wait for the request to be
    // answered.
    step->Parse(data, id, std::move(startConditions), std::make_shared<ConstantCondition>(0, true),
                originatedFromQuest);
    step->placement = MVUtils::TryLoadNullableString(data, PLACEMENT);
    // A missing placement is logged, yet the step is still returned; its activation then requests
    // nothing.
    if (!step->placement)
        MVUtils::ErrorLog(Value("Error defining playhaven placement. No placement defined"));
    return step;
}

DictPtr FirePlayHavenPlacement::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    // Written as null when unset, which the nullable load in Create accepts.
    dict->Set(PLACEMENT, placement ? Value(*placement) : Value());
    return dict;
}

std::string FirePlayHavenPlacement::ToString() const {
    return SessionActionDefinition::ToString() +
           "FirePlayHavenPlacement:(placement=" + placement.value_or("") + ")";
}

void FirePlayHavenPlacement::PreActivate(Game& game, SessionActionTracker& /*action*/) const {
    if (placement && game.playHavenController) game.playHavenController->RequestContent(*placement);
}

}  // namespace town
