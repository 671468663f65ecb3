/*
 * Reads a feature's name and optional unlock action, and on activation turns the action into a
 * guidance step. The installed step service builds the step, and the game's own guidance service
 * receives the request.
 */
#include "economy/features/FeatureLock.h"

#include <optional>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "guidance/GuidanceStepService.h"

namespace town {

FeatureLock::FeatureLock(const DictPtr& data) {
    std::optional<std::string> name = MVUtils::LoadString(data, "feature");
    if (!name) throw ArgumentException("Feature lock without a \"feature\" name");
    feature = std::move(*name);
    // Without the key the action stays null, which activation takes as nothing to do.
    if (data->ContainsKey("unlock_action"))
        unlockActionData = MVUtils::LoadDict(data, "unlock_action");
}

void FeatureLock::Activate(Game& game) const {
    if (!unlockActionData) return;
    const GuidanceStepService* steps = ServiceRegistry<GuidanceStepService>::Installed();
    const GuidanceStepService::StepPtr step =
        steps ? steps->CreateUnlockStep(unlockActionData) : nullptr;
    // A step service that is not installed ends here too, with the same warning as an unknown
    // type.
    if (!step) {
        const std::optional<std::string> type = MVUtils::TryLoadString(unlockActionData, "type");
        MVUtils::WarningLog(Value("Feature " + feature + ": the unlock action's step \"" +
                                  type.value_or("") + "\" is of no known kind"));
        return;
    }
    // A game without a guidance service drops the step silently.
    if (game.services.guidance) game.services.guidance->RequestStep(step);
}

}  // namespace town
