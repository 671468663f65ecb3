#include "economy/features/FeatureLock.h"

#include <optional>

#include "economy/features/FeatureLockHooks.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

FeatureLock::FeatureLock(const DictPtr& data) {
    std::optional<std::string> name = MVUtils::LoadString(data, "feature");
    if (!name) throw ArgumentException("Feature lock without a \"feature\" name");
    feature = std::move(*name);
    if (data->ContainsKey("unlock_action"))
        unlockActionData = MVUtils::LoadDict(data, "unlock_action");
}

void FeatureLock::Activate(Game& game) const {
    if (!unlockActionData) return;
    FeatureLockHooks::StepPtr step;
    if (FeatureLockHooks::CreateStep) step = FeatureLockHooks::CreateStep(unlockActionData);
    if (!step) {
        const std::optional<std::string> type = MVUtils::TryLoadString(unlockActionData, "type");
        MVUtils::WarningLog(Value("Feature " + feature + ": the unlock action's step \"" +
                                  type.value_or("") + "\" is of no known kind"));
        return;
    }
    if (FeatureLockHooks::RequestStep) FeatureLockHooks::RequestStep(game, step);
}

}  // namespace town
