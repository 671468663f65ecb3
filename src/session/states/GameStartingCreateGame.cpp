// Step 3 of the loading pipeline: which saved game becomes the session's game, and the start-up's
// error dialogs.
#include "gamestate/Game.h"

#include <exception>
#include <memory>
#include <string>

#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/states/GameStarting.h"

namespace town {

// The least decision: the player's own "game.json" when there is one, else a new game.
void Session::GameStarting::CreateGame(Session& session) {
    if (!LOAD_GAME_CONTEXT) return;
    LOAD_GAME_CONTEXT = nullptr;
    const std::shared_ptr<Player>& player = session.ThePlayer();
    std::shared_ptr<Game> game =
        player && Game::GameExists(*player)
            ? Game::LoadFromCache(player, session.Analytics, *contentLoader, performedMigration,
                                  session.playHavenController)
            : Game::CreateNew(session.Analytics, player, *contentLoader, performedMigration,
                              session.playHavenController);
    session.SetTheGame(game);
    OnGameCreated(session);
}

void Session::GameStarting::OnGameCreated(Session& session) { DeferDialogs(session); }

bool Session::GameStarting::CheckServerGameWithSession(Session& session, bool canSave) {
    (void)session;
    (void)canSave;
    return false;
}

void Session::GameStarting::CRITICAL_ERROR_ALL_GAMES_CORRUPTED(Session& session,
                                                               const std::exception& e) {
    (void)session;
    (void)e;
}

std::string Session::GameStarting::WithErrorID(const std::string& message, int32_t errorID) {
    return message + " - " + std::to_string(errorID);
}

std::shared_ptr<KXGUIConfirmationDialog> Session::GameStarting::CreateErrorDialog(
    Session& session, const std::string& title, const std::string& message,
    const std::string& okButtonLabel, std::function<void()> okHandler,
    const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
    float messageScale, float titleScale) {
    return KXUIBuilder::CreateErrorDialog(&session, title, message, okButtonLabel,
                                          std::move(okHandler), cancelButtonLabel,
                                          std::move(cancelHandler), messageScale, titleScale);
}

std::shared_ptr<KXGUIConfirmationDialog> Session::GameStarting::CreateErrorDialog(
    Session& session, const std::string& title, const std::string& message,
    const std::string& okButtonLabel, std::function<void()> okHandler, float messageScale,
    float titleScale) {
    return CreateErrorDialog(session, title, message, okButtonLabel, std::move(okHandler),
                             std::nullopt, nullptr, messageScale, titleScale);
}

bool Session::GameStarting::dataIsChange(
    const std::string& level_server, const std::string& money_server,
    const std::string& jelly_server, const std::string& patty_server,
    const std::string& timeStamp_server, const std::string& level_local,
    const std::string& money_local, const std::string& jelly_local, const std::string& patty_local,
    const std::string& timeStamp_local) {
    return level_server != level_local || money_server != money_local ||
           jelly_server != jelly_local || patty_server != patty_local ||
           timeStamp_server != timeStamp_local;
}

}  // namespace town
