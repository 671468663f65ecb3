#include "session/OwnTownStart.h"

#include "economy/treasure/TreasureManager.h"
#include "gamestate/Game.h"
#include "platform/engine/EngineHost.h"
#include "platform/services/Clock.h"
#include "services/sync/GamestateMigrator.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

uint64_t UtcNow() { return static_cast<uint64_t>(platform::Clock::UnixSeconds()); }

}  // namespace

void StartOwnTown(Session& session, const std::shared_ptr<Game>& game, int32_t migrationStatus,
                  const std::function<void()>& loadingFrame,
                  const std::function<void()>& playFrame) {
    session.SetThePlayer(game->player);
    session.SetTheGame(game);
    // The own town's world: every change goes through the game and into its action log.
    game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
    // Nothing is saved while the town is half loaded.
    game->CanSave = false;
    const uint64_t now = UtcNow();
    game->LoadSimulation(now);
    while (!game->IterateLoadSimulation()) loadingFrame();
    game->LoadExpansions(now);
    while (!game->IterateLoadExpansions()) loadingFrame();
    playFrame();
    game->CanSave = true;
    game->SaveToServer(session, UtcNow(), true,
                       migrationStatus == GamestateMigrator::STATUS_MIGRATION_PERFORMED);
    if (game->treasureManager) game->treasureManager->StartTreasureTimers();
}

int64_t RunPlayFrame(platform::EngineHost& host, Session& session, Game* game) {
    const int64_t ran = host.Run(1);
    if (ran > 0 && game && game->simulation) game->simulation->OnUpdate(session);
    return ran;
}

}  // namespace town
