#include "session/SessionServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "session/SessionButtonTaps.h"
#include "session/SessionMailbox.h"

namespace town {

void InstallSessionServices(Game& game) {
    game.services.mailbox = std::make_unique<SessionMailbox>();
}

void InstallSessionRegistries() {
    ServiceRegistry<ButtonTapService>::Install(std::make_unique<SessionButtonTaps>());
}

}  // namespace town
