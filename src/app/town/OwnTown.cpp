/*
 * Starts the player's own town, from its saved file or anew, and runs the session's quit step at
 * the end; both methods turn a caught exception into false with its text in error.
 */
#include "app/town/OwnTown.h"

#include <optional>

#include "foundation/Exception.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "session/OwnTownStart.h"

namespace town {

bool OwnTown::Start(platform::EngineHost& host, Session& session, const StaticContentLoader& loader,
                    std::string& error) {
    try {
        const std::shared_ptr<Player> player = session.ThePlayer();
        if (!player) {
            error = "the start-up road set no player";
            return false;
        }
        ReleaseStartupScreens(session);
        const std::optional<std::string> path = Game::GamePath(*player);
        int32_t migrationStatus = 0;
        // Having no path counts as having no file. That test comes first because *path may not be
        // read when path is empty.
        isNew_ = !path || !platform::FileSystem::FileExists(*path);
        game_ = isNew_ ? Game::CreateNew(nullptr, player, loader, migrationStatus, nullptr)
                       : Game::LoadFromCache(player, nullptr, loader, migrationStatus, nullptr);
        if (!game_) {
            error = "the saved town is of a newer version";
            return false;
        }
        // The callbacks refer to host, session and this object instead of copying them, so these
        // must outlive any call. game_ is read at each call and is therefore set beforehand.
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

bool OwnTown::SaveOnExit(Session& session, std::string& error) {
    try {
        // Only a throw counts as failure here; on success error keeps whatever it held.
        session.OnAppQuit();
        return true;
    } catch (const Exception& ex) {
        error = ex.ToString();
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    return false;
}

}  // namespace town
