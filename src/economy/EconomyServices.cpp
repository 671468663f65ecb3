/*
 * Connects the economy's implementations to the interfaces that the rest of the program calls. One
 * function fills the service slots of a single game, and the other fills registries that belong to
 * no game. The two share no state and do not call each other.
 */
#include "economy/EconomyServices.h"

#include <memory>

#include "economy/GameReports.h"
#include "economy/costumes/GameCostumes.h"
#include "economy/crafting/CraftRecords.h"
#include "economy/crafting/GameCrafting.h"
#include "economy/events/GameCommunityEvents.h"
#include "economy/features/GameUnlocks.h"
#include "economy/leveling/GameLeveling.h"
#include "economy/paytables/GamePaytables.h"
#include "economy/rewards/GamePickupTriggers.h"
#include "economy/rewards/GameRewardCaps.h"
#include "economy/rewards/GameRewardDrops.h"
#include "economy/rewards/RewardManagerStateWriter.h"
#include "economy/swarm/SwarmResidents.h"
#include "economy/tasks/GameTasks.h"
#include "economy/tasks/TaskRecords.h"
#include "economy/tasks/TaskStateAccess.h"
#include "economy/treasure/GameTreasure.h"
#include "economy/treasure/GameTreasureSpawners.h"
#include "economy/vending/VendingAction.h"
#include "economy/vending/VendingRestocks.h"
#include "economy/wishes/GameWishTables.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RecordReader.h"

namespace town {

// Each call makes new service objects and puts them in the game's slots, replacing what the slots
// held. Services that need the game take it by reference: GameReports, for one, stores that
// reference, so the game must outlive it. Those made without an argument get no game here.
void InstallEconomyServices(Game& game) {
    game.services.unlocks = std::make_unique<GameUnlocks>(game);
    game.services.crafting = std::make_unique<GameCrafting>(game);
    game.services.tasks = std::make_unique<GameTasks>(game);
    game.services.rewardDrops = std::make_unique<GameRewardDrops>();
    game.services.treasureSpawners = std::make_unique<GameTreasureSpawners>(game);
    game.services.costumes = std::make_unique<GameCostumes>(game);
    game.services.pickupTriggers = std::make_unique<GamePickupTriggers>(game);
    game.services.rewardCaps = std::make_unique<GameRewardCaps>(game);
    game.services.vending = std::make_unique<VendingRestocks>();
    game.services.communityEvents = std::make_unique<GameCommunityEvents>(game);
    game.services.swarm = std::make_unique<SwarmResidents>();
    game.services.leveling = std::make_unique<GameLeveling>(game);
    game.services.reports = std::make_unique<GameReports>(game);
    game.services.treasure = std::make_unique<GameTreasure>();
    game.services.residentTasks = std::make_unique<TaskStateAccess>();
    game.services.paytables = std::make_unique<GamePaytables>(game);
    game.services.wishTables = std::make_unique<GameWishTables>(game);
}

// Takes no game because what it installs is reached through static calls.
void InstallEconomyRegistries() {
    ServiceRegistry<RewardStateService>::Install(std::make_unique<RewardManagerStateWriter>());
    RegisterCraftRecords();
    TaskRecords::Register();
    // Ties the vending action's type to a reader for it, so a persisted action of that type can be
    // turned back into a VendingAction.
    PersistedActionBuffer::PersistedAction::InstallReader(VendingAction::TYPE,
                                                          ReaderOf<VendingAction>());
}

}  // namespace town
