#include "services/analytics/AnalyticsWrapper.h"

#include <string>

#include "foundation/Json.h"
#include "platform/services/AnalyticsService.h"

namespace town {

void AnalyticsWrapper::LogLevelUp(Game& /*pGame*/, const std::vector<RewardPtr>& pRewards,
                                  int32_t nLevel) {
    platform::AnalyticsService::Send("backend", "level_up", "{}");

    RewardPtr sum;
    for (const RewardPtr& reward : pRewards) sum = Reward::Sum(sum, reward);
    DictPtr parameters = Dictionary::Create();
    parameters->Set("levelUpName", std::to_string(nLevel));
    parameters->Set("reward", sum ? Reward::RewardToDict(sum) : Dictionary::Create());
    platform::AnalyticsService::Send("events", "levelUp", Json::Write(parameters));
}

}  // namespace town
