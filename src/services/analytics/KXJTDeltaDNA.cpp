#include "services/analytics/KXJTDeltaDNA.h"

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "platform/services/AnalyticsService.h"

namespace town {

void KXJTDeltaDNA::LogBuildingUpgrade(Game& /*game*/, const std::string& buildingName,
                                      const std::string& initiator,
                                      const std::string& upgradeName) {
    DictPtr parameters = Dictionary::Create();
    parameters->Set("buildingName", buildingName);
    parameters->Set("initiator", initiator);
    parameters->Set("upgradeName", upgradeName);
    platform::AnalyticsService::Send("events", "changeBuildingUpgrade", Json::Write(parameters));
}

}  // namespace town
