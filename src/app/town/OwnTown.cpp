#include "app/town/OwnTown.h"

#include <optional>

#include "economy/treasure/TreasureManager.h"
#include "foundation/Exception.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "services/sync/GamestateMigrator.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

uint64_t UtcNow() { return static_cast<uint64_t>(platform::Clock::UnixSeconds()); }

}  // namespace

bool OwnTown::Start(platform::EngineHost& host, Session& session, const StaticContentLoader& loader,
                    std::string& error) {
    try {
        auto player = std::make_shared<Player>(kPlayerId);
        const std::optional<std::string> path = Game::GamePath(*player);
        int32_t migrationStatus = 0;
        isNew_ = !path || !platform::FileSystem::FileExists(*path);
        game_ = isNew_ ? Game::CreateNew(nullptr, player, loader, migrationStatus, nullptr)
                       : Game::LoadFromCache(player, nullptr, loader, migrationStatus, nullptr);
        if (!game_) {
            error = "the saved town is of a newer version";
            return false;
        }
        session.SetThePlayer(player);
        session.SetTheGame(game_);
        // The own town's world: every change goes through the game and into its action log.
        game_->simulation =
            game_->MakeSimulation(game_->entities.get(), game_->terrain.get(), true);
        // Nothing is saved while the town is half loaded.
        game_->CanSave = false;
        const uint64_t now = UtcNow();
        game_->LoadSimulation(now);
        while (!game_->IterateLoadSimulation()) host.Run(1);
        game_->LoadExpansions(now);
        while (!game_->IterateLoadExpansions()) host.Run(1);
        Frame(host, session);
        game_->CanSave = true;
        game_->SaveToServer(session, UtcNow(), true,
                            migrationStatus == GamestateMigrator::STATUS_MIGRATION_PERFORMED);
        if (game_->treasureManager) game_->treasureManager->StartTreasureTimers();
        return true;
    } catch (const Exception& ex) {
        error = ex.ToString();
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    return false;
}

bool OwnTown::SaveOnExit(std::string& error) {
    if (!game_) return true;
    try {
        game_->SaveLocally(UtcNow(), false, false, false);
        return true;
    } catch (const Exception& ex) {
        error = ex.ToString();
    }
    return false;
}

int64_t OwnTown::Frame(platform::EngineHost& host, Session& session) {
    const int64_t ran = host.Run(1);
    if (ran > 0 && game_ && game_->simulation) game_->simulation->OnUpdate(session);
    return ran;
}

}  // namespace town
