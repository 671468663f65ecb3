#include "economy/EconomyServices.h"

#include <memory>

#include "economy/crafting/CraftRecords.h"
#include "economy/features/GameUnlocks.h"
#include "economy/rewards/RewardManagerStateWriter.h"
#include "economy/tasks/TaskRecords.h"
#include "economy/vending/VendingAction.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RecordReader.h"

namespace town {

void InstallEconomyServices(Game& game) {
    game.services.unlocks = std::make_unique<GameUnlocks>(game);
}

void InstallEconomyRegistries() {
    ServiceRegistry<RewardStateService>::Install(std::make_unique<RewardManagerStateWriter>());
    RegisterCraftRecords();
    TaskRecords::Register();
    PersistedActionBuffer::PersistedAction::InstallReader(VendingAction::TYPE,
                                                          ReaderOf<VendingAction>());
}

}  // namespace town
