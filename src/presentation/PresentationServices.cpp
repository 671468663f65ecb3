#include "presentation/PresentationServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "presentation/DisplayPrototypeRegistration.h"
#include "presentation/SessionCameraEvents.h"
#include "presentation/SessionGuiService.h"
#include "presentation/SoundPlayerService.h"

namespace town {

void InstallPresentationServices(Game& game) {
    game.services.sounds = std::make_unique<SoundPlayerService>();
}

void InstallPresentationRegistries() {
    ServiceRegistry<SoundService>::Install(std::make_unique<SoundPlayerService>());
    ServiceRegistry<GuiSessionService>::Install(std::make_unique<SessionGuiService>());
    ServiceRegistry<CameraEventService>::Install(std::make_unique<SessionCameraEvents>());
    RegisterDisplayPrototypes();
}

}  // namespace town
