#include "economy/EconomyServices.h"

#include <memory>

#include "economy/features/GameUnlocks.h"
#include "economy/rewards/GameRewardDrops.h"
#include "economy/rewards/RewardManagerStateWriter.h"
#include "economy/treasure/GameTreasure.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"

namespace town {

void InstallEconomyServices(Game& game) {
    game.services.unlocks = std::make_unique<GameUnlocks>(game);
    game.services.rewardDrops = std::make_unique<GameRewardDrops>();
    game.services.treasure = std::make_unique<GameTreasure>();
}

void InstallEconomyRegistries() {
    ServiceRegistry<RewardStateService>::Install(std::make_unique<RewardManagerStateWriter>());
}

}  // namespace town
