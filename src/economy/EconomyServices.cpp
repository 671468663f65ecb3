#include "economy/EconomyServices.h"

#include <memory>

#include "economy/GameReports.h"
#include "economy/costumes/GameCostumes.h"
#include "economy/crafting/GameCrafting.h"
#include "economy/features/GameUnlocks.h"
#include "economy/leveling/GameLeveling.h"
#include "economy/rewards/RewardManagerStateWriter.h"
#include "economy/tasks/GameTasks.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"

namespace town {

void InstallEconomyServices(Game& game) {
    game.services.unlocks = std::make_unique<GameUnlocks>(game);
    game.services.crafting = std::make_unique<GameCrafting>(game);
    game.services.tasks = std::make_unique<GameTasks>(game);
    game.services.costumes = std::make_unique<GameCostumes>(game);
    game.services.leveling = std::make_unique<GameLeveling>(game);
    game.services.reports = std::make_unique<GameReports>(game);
}

void InstallEconomyRegistries() {
    ServiceRegistry<RewardStateService>::Install(std::make_unique<RewardManagerStateWriter>());
}

}  // namespace town
