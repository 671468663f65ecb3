/*
 * Creates the session layer's service objects and hands over their ownership, either to one game's
 * bundle or to process-wide registries keyed by interface type. The two functions do not call each
 * other, so each set must be installed by its own call.
 */
#include "session/SessionServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "session/DriverGames.h"
#include "session/ResourceSideEffects.h"
#include "session/SessionButtonTaps.h"
#include "session/SessionGameFiles.h"
#include "session/SessionMailbox.h"
#include "session/SessionStoreAccess.h"
#include "session/SessionSync.h"
#include "session/debug/SessionDebugSwitches.h"

namespace town {

void InstallSessionServices(Game& game) {
    game.services.mailbox = std::make_unique<SessionMailbox>();
    game.services.debugSwitches = std::make_unique<SessionDebugSwitches>();
}

void InstallSessionRegistries() {
    ServiceRegistry<RunningGameService>::Install(std::make_unique<DriverGames>());
    ServiceRegistry<ButtonTapService>::Install(std::make_unique<SessionButtonTaps>());
    // A separate object from the mailbox in a game's bundle, so anything stored in one instance
    // would not appear in the other.
    ServiceRegistry<MailboxService>::Install(std::make_unique<SessionMailbox>());
    ServiceRegistry<SessionGameFileService>::Install(std::make_unique<SessionGameFiles>());
    ServiceRegistry<SessionSyncService>::Install(std::make_unique<SessionSync>());
    // The real-money store's way to its session.
    ServiceRegistry<StoreSessionService>::Install(std::make_unique<SessionStoreAccess>());
    RegisterResourceSideEffects();
}

}  // namespace town
