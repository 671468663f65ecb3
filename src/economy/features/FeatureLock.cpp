#include "economy/features/FeatureLock.h"

#include <optional>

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

}  // namespace town
