#include "app/town/OwnTown.h"

#include <optional>

#include "foundation/Exception.h"
#include "gamestate/Player.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "session/OwnTownStart.h"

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
        StartOwnTown(
            session, game_, migrationStatus, [&host] { host.Run(1); },
            [&] { RunPlayFrame(host, session, game_.get()); });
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

}  // namespace town
