#include "guidance/GuidanceServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "guidance/GameTouchBlocks.h"
#include "guidance/SessionGuidanceRequests.h"

namespace town {

void InstallGuidanceServices(Game& game) {
    game.services.touchBlocks = std::make_unique<GameTouchBlocks>(game);
}

void InstallGuidanceRegistries() {
    ServiceRegistry<GuidanceRequestService>::Install(std::make_unique<SessionGuidanceRequests>());
}

}  // namespace town
