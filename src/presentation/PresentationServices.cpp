#include "presentation/PresentationServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "presentation/PresentationBuildingLooks.h"
#include "presentation/SessionGuiService.h"
#include "presentation/SoundPlayerService.h"

namespace town {

void InstallPresentationServices(Game& game) {
    game.services.sounds = std::make_unique<SoundPlayerService>();
    game.services.buildingLooks = std::make_unique<PresentationBuildingLooks>();
}

void InstallPresentationRegistries() {
    ServiceRegistry<SoundService>::Install(std::make_unique<SoundPlayerService>());
    ServiceRegistry<GuiSessionService>::Install(std::make_unique<SessionGuiService>());
}

}  // namespace town
