// Step 3 of the loading pipeline: which saved game becomes the session's game - the server's,
// the local one, the game a device-local player left in the device folder, or a new one.
#include "gamestate/Game.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "services/sync/GamestateMigrator.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "session/states/GameStarting.h"

namespace town {

namespace {

using platform::FileSystem;

bool Flag(const CirrantContext& reply, const char* key) {
    return CirrantValue::ToBool(std::dynamic_pointer_cast<CirrantValue>(reply.objectWithKey(key)));
}

// The server's saved game: the first saved session of "custom"; null when "custom" is missing
// or empty or its first element is null. Any other kind is a fault of the reply.
std::shared_ptr<CirrantDictionary> FirstSavedSession(const CirrantContext& reply) {
    const std::shared_ptr<CirrantObjectBase> custom = reply.objectWithKey("custom");
    if (!custom) return nullptr;
    const auto sessions = std::dynamic_pointer_cast<CirrantArray<CirrantObjectBase>>(custom);
    if (!sessions)
        throw InvalidCastException("The saved sessions are no list: " + custom->ToString());
    if (sessions->count() == 0) return nullptr;
    const std::shared_ptr<CirrantObjectBase> first = sessions->objectAtIndex(0);
    if (!first || first->Type() == CirrantObjectBase::IsType::Null) return nullptr;
    auto save = std::dynamic_pointer_cast<CirrantDictionary>(first);
    if (!save)
        throw InvalidCastException("The saved session is no dictionary: " + first->ToString());
    return save;
}

std::string Describe(const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->Message() + "\n" + own->StackTrace() : std::string(e.what());
}

int32_t ErrorCodeOf(const std::exception& e, int32_t fallback) {
    return MVError::GetErrorCode(dynamic_cast<const Exception*>(&e), fallback);
}

std::shared_ptr<Game> LoadLocalGame(Session& session, const StaticContentLoader& loader,
                                    int32_t& migration) {
    return Game::LoadFromCache(session.ThePlayer(), session.Analytics, loader, migration,
                               session.playHavenController);
}

}  // namespace

void Session::GameStarting::CreateGame(Session& session) {
    if (!LOAD_GAME_CONTEXT) return;
    const std::shared_ptr<CirrantContext> reply = std::move(LOAD_GAME_CONTEXT);
    LOAD_GAME_CONTEXT = nullptr;
    const bool status = Flag(*reply, "status");
    const bool retry = Flag(*reply, "retry");
    const std::shared_ptr<CirrantDictionary> save = FirstSavedSession(*reply);
    const std::optional<std::string> deviceGame = DeviceGameToAdopt(session);
    if (save)
        CreateWithServerGame(session, save, deviceGame);
    else
        CreateWithoutServerGame(session, status, retry, deviceGame);
}

void Session::GameStarting::CreateWithoutServerGame(Session& session, bool status, bool retry,
                                                    const std::optional<std::string>& deviceGame) {
    const std::shared_ptr<Player>& player = session.ThePlayer();
    const bool online = Cirrant::IsOnline();
    std::optional<int32_t> localFailure;
    if (player && Game::GameExists(*player)) {
        MVUtils::DebugLog("Creating game from local file");
        std::shared_ptr<Game> game;
        try {
            game = LoadLocalGame(session, *contentLoader, performedMigration);
        } catch (const std::exception& e) {
            MVUtils::DebugLog(Describe(e));
            localFailure = ErrorCodeOf(e, MVError::SAVE_CLIENT_GAME_INVALID);
        }
        if (!localFailure) {
            session.SetTheGame(std::move(game));
            OnGameCreated(session);
            return;
        }
        if (!online) {
            ShowUnusableGameDialog(session, *localFailure);
            return;
        }
    } else {
        const std::shared_ptr<CirrantPlayer> backendPlayer = Cirrant::Player();
        const bool localAuthorized = backendPlayer && backendPlayer->IsLocalAuthorized();
        if (!status && !localAuthorized) {
            if (online) {
                MVUtils::DebugLog("Critical Error No Games to Load, How did we get here!!!!");
            } else {
                MVUtils::WarningLog("Local Authorized: False");
                MVUtils::WarningLog("Critical Game Is Offling, No Local Data");
            }
            ShowUnusableGameDialog(session, MVError::SAVE_CLIENT_GAME_INVALID);
            return;
        }
        MVUtils::WarningLog("No Save Game Found");
        if (!player || !Player::ValidTimeStamp(player->ReadTimestamp())) {
            // No server game was ever saved for this player: the device's own game, else a new one.
            std::shared_ptr<Game> game;
            bool built = false;
            if (deviceGame) {
                AdoptDeviceGame(session, *deviceGame);
                try {
                    game = LoadLocalGame(session, *contentLoader, performedMigration);
                    built = true;
                } catch (const std::exception& e) {
                    MVUtils::DebugLog("Data Failed Load Copied Offline Game: " + Describe(e));
                }
            }
            if (!built)
                game = Game::CreateNew(session.Analytics, player, *contentLoader,
                                       performedMigration, session.playHavenController);
            session.SetTheGame(std::move(game));
            OnGameCreated(session);
            return;
        }
    }
    // The server has a save this device once knew (its timestamp) but sent none: ask once more
    // for whatever it holds.
    if (player) player->DeleteTimestamp();
    if (!retry) {
        CallLoadFromNetwork(session, true);
        return;
    }
    ShowUnusableGameDialog(session, localFailure.value_or(MVError::SAVE_CLIENT_GAME_INVALID));
}

void Session::GameStarting::CreateWithServerGame(Session& session,
                                                 const std::shared_ptr<CirrantDictionary>& save,
                                                 const std::optional<std::string>& deviceGame) {
    if (KXSettings::UseLegacyGameLoad()) {
        MVUtils::DebugLog("Loading Game In Legacy Mode");
        gameServer = Json::Parse(save->ToJsonString()).AsDictionary();
    } else {
        gameServer = KXJTCirrant::ConvertDictionaryToGeneric(save);
    }

    gameLocal.reset();
    if (deviceGame) AdoptDeviceGame(session, *deviceGame);
    try {
        gameLocal = LoadLocalGame(session, *contentLoader, performedMigration);
    } catch (const std::exception& e) {
        MVUtils::DebugLog("Data Failed To Load Local Game: " + std::string(e.what()));
        gameLocal.reset();
    }

    // Back from a friend's town the own files are as the visit found them (a visit writes none
    // of them), and newer than a server save the save timer may not have renewed: the own town
    // goes on from its local game, which the server copy would otherwise roll back.
    if (session.WasInFriendsGame && !Session::InFriendsGame() && gameLocal) {
        MVUtils::DebugLog("Back from the friend town: using the local game");
        session.SetTheGame(std::move(gameLocal));
        gameServer.reset();
        OnGameCreated(session);
        return;
    }
    if (Session::InFriendsGame() || session.WasInFriendsGame || !gameLocal) {
        gameLocal.reset();
        try {
            UseServerGame(session);
        } catch (const std::exception& e) {
            MVUtils::ErrorLog("Data Failed To Load: Using ServerGame: " + Describe(e));
            CRITICAL_ERROR_ALL_GAMES_CORRUPTED(session, e);
            MVUtils::LogDump(&session, "save_error", dynamic_cast<const Exception*>(&e), nullptr);
            return;
        }
        OnGameCreated(session);
        return;
    }

    MVUtils::GameDetails server;
    MVUtils::GameDetails local;
    MVUtils::DebugLog("ServerGame: " + MVUtils::ParseGameDetails(gameServer, server));
    MVUtils::DebugLog("LocalGame: " + MVUtils::ParseGameDetails(gameLocal->gameState, local));
    if (server.lastPlayTime == local.lastPlayTime) {
        MVUtils::DebugLog("Games are Identical, Use Local");
        session.SetTheGame(std::move(gameLocal));
        gameServer.reset();
        if (session.ThePlayer()) session.ThePlayer()->SaveStagedTimestamp();
        OnGameCreated(session);
        return;
    }
    if (!saveGameScreen) ShowSaveGameChoice(session, server, local);
}

void Session::GameStarting::UseServerGame(Session& session) {
    session.SetTheGame(Game::LoadFromDataDict(gameServer, session.Analytics, session.ThePlayer(),
                                              *contentLoader, performedMigration,
                                              session.playHavenController));
    gameServer.reset();
    CheckServerGameWithSession(session, true);
}

bool Session::GameStarting::CheckServerGameWithSession(Session& session, bool canSave) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) {
        if (session.ThePlayer()) session.ThePlayer()->DeleteTimestamp();
        return false;
    }
    // The server's state wins: what this device recorded and never confirmed goes.
    game->ClearActionBuffer();
    const bool couldSave = game->CanSave;
    game->CanSave = canSave && !session.WasInFriendsGame;
    try {
        game->SaveLocally(0, false, false, true);
    } catch (...) {
        game->CanSave = couldSave;
        throw;
    }
    game->CanSave = couldSave;
    return true;
}

void Session::GameStarting::OnGameCreated(Session& session) {
    if (performedMigration != GamestateMigrator::STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL) {
        DeferDialogs(session);
        return;
    }
    // This build cannot play the saved game: only a newer app can, and start-up stops here.
    CreateErrorDialog(
        session, "!!ERROR_ENCOUNTERED_NEWER_PROTOCOL_TITLE",
        "!!ERROR_ENCOUNTERED_NEWER_PROTOCOL_MESSAGE", "!!PREFAB_OK",
        [] { MVUtils::GotoAppstore(); }, errorMessageScale, errorTitleScale);
}

std::optional<std::string> Session::GameStarting::DeviceGameToAdopt(const Session& session) const {
    const std::string deviceId = CirrantPlatform::DeviceID();
    if (deviceId.empty()) return std::nullopt;
    // Joined inside the cache root: a device id that would leave it names no folder.
    const std::optional<std::string> path = Game::GameCachePath(deviceId);
    if (!path || !FileSystem::FileExists(*path)) return std::nullopt;
    // A device-local player plays from the device folder itself: nothing to move.
    const std::shared_ptr<Player>& player = session.ThePlayer();
    const std::optional<std::string> own = player ? Game::GamePath(*player) : std::nullopt;
    if (own && *own == *path) return std::nullopt;
    return path;
}

bool Session::GameStarting::AdoptDeviceGame(const Session& session, const std::string& devicePath) {
    try {
        const std::shared_ptr<Player>& player = session.ThePlayer();
        const std::optional<std::string> target = player ? Game::GamePath(*player) : std::nullopt;
        const std::optional<std::string> folder = player ? player->CacheDir() : std::nullopt;
        if (!target || !folder) throw IOException("No cache folder for the player's game");
        const std::optional<std::string> text = FileSystem::ReadAllText(devicePath);
        if (!text) throw IOException("Could not read " + devicePath);
        if (!FileSystem::CreateDirectory(*folder)) throw IOException("Could not create " + *folder);
        // A temporary file in the player's folder renamed over "game.json": stopped at any
        // point, the player's file is the old one or the device's, whole, and the device copy
        // is still there for the next start.
        const bool written = writeGameFileAtomic ? writeGameFileAtomic(*target, *text)
                                                 : FileSystem::WriteFileAtomic(*target, *text);
        if (!written) throw IOException("Could not write " + *target);
        if (!FileSystem::DeleteFile(devicePath))
            MVUtils::WarningLog("Could not delete the device's copy " + devicePath);
        return true;
    } catch (const Exception& e) {
        MVUtils::ErrorLog("Data Failed Copy Offline Game: " + e.Message() + "\n" + e.StackTrace());
        return false;
    }
}

}  // namespace town
