/*
 * Connects the presentation classes to the service interfaces that other code calls. One function
 * fills the services belonging to a single game, the other the registries reached by service type,
 * which take no game.
 */
#include "presentation/PresentationServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "presentation/BasicDropDisplay.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/GameRealtySigns.h"
#include "presentation/PresentationBuildingLooks.h"
#include "presentation/SessionAdAccess.h"
#include "presentation/SessionCameraEvents.h"
#include "presentation/SessionGuiService.h"
#include "presentation/SoundPlayerService.h"

namespace town {

void InstallPresentationServices(Game& game) {
    game.services.sounds = std::make_unique<SoundPlayerService>();
    // The look service keeps this game's address to recognise it in the running session, so the
    // game must not move to another address afterwards.
    game.services.buildingLooks = std::make_unique<PresentationBuildingLooks>(&game);
    game.services.realtySigns = std::make_unique<GameRealtySigns>(game);
}

void InstallPresentationRegistries() {
    // This sound player is a separate instance from the one each game receives above.
    ServiceRegistry<SoundService>::Install(std::make_unique<SoundPlayerService>());
    ServiceRegistry<GuiSessionService>::Install(std::make_unique<SessionGuiService>());
    ServiceRegistry<DropDisplayService>::Install(std::make_unique<BasicDropDisplay>());
    ServiceRegistry<CameraEventService>::Install(std::make_unique<SessionCameraEvents>());
    // The rewarded-ad manager's and the placement controller's way to their session and its music.
    ServiceRegistry<AdSessionService>::Install(std::make_unique<SessionAdAccess>());
    RegisterDisplayPrototypes();
}

}  // namespace town
