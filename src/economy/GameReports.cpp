#include "economy/GameReports.h"

#include <optional>
#include <string>

#include "content/Catalog.h"
#include "gamestate/Game.h"
#include "services/analytics/AnalyticsWrapper.h"

namespace town {

void GameReports::LogBuildingUnlocked(int32_t buildingDid) {
    std::optional<std::string> name;
    std::optional<std::string> type;
    if (game_.catalog) game_.catalog->GetNameAndTypeForDID(buildingDid, name, type);
    AnalyticsWrapper::LogFeatureUnlocked(game_, name, Catalog::ConvertTypeToDeltaDNAType(type));
}

}  // namespace town
