/*
 * Creates the guidance layer's service objects, two owned by each game's bundle and three shared
 * through registries.
 */
#include "guidance/GuidanceServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "guidance/GameGuidance.h"
#include "guidance/GameTouchBlocks.h"
#include "guidance/GuiRestrictions.h"
#include "guidance/GuidanceSteps.h"
#include "guidance/SessionGuidanceRequests.h"

namespace town {

// Both objects keep a reference to the game, so they must not outlive it; a second call replaces
// them.
void InstallGuidanceServices(Game& game) {
    game.services.touchBlocks = std::make_unique<GameTouchBlocks>(game);
    game.services.guidance = std::make_unique<GameGuidance>(game);
}

void InstallGuidanceRegistries() {
    ServiceRegistry<GuidanceRequestService>::Install(std::make_unique<SessionGuidanceRequests>());
    ServiceRegistry<GuidanceStepService>::Install(std::make_unique<GuidanceSteps>());
    ServiceRegistry<GuiRestrictionService>::Install(std::make_unique<GuiRestrictions>());
}

}  // namespace town
