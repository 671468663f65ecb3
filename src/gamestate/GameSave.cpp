// Saving the game: "game.json" in the player's folder and the saved game on the backend.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "foundation/DateTime.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "services/sync/GameDataAhead.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"

namespace town {

using platform::FileSystem;

// Returns the written state as text, or nothing while saving is locked, and throws IOException
// when the folder or file cannot be written. skipWrite stops after building the text; skipSave
// still writes the file but leaves the player's timestamp alone.
std::optional<std::string> Game::SaveLocally(uint64_t timestamp, bool skipSave, bool skipWrite,
                                             bool useStaged) {
    std::lock_guard lock(gameStateLock);
    if (!CanSave) {
        MVUtils::DebugLog("Game Is Locked Cannot Save Locally");
        return std::nullopt;
    }
    std::string text = Json::Write(Value(gameState));
    if (skipWrite) return text;
    const std::optional<std::string> folder = player ? player->CacheDir() : std::nullopt;
    if (gameFile.empty() || !folder)
        throw IOException("The player has no cache folder for game.json");
    MVUtils::DebugLog("Saving game to " + *folder);
    if (!FileSystem::CreateDirectory(*folder)) throw IOException("Could not create " + *folder);
    if (!FileSystem::WriteFileAtomic(gameFile, text))
        throw IOException("Could not write " + gameFile);
    // The timer and flag are reset only after the write succeeded. A throw above leaves both set,
    // so LocalSaveCheck finds the save still due.
    m_fLocalSaveTimer = 0;
    m_bNeedsLocalSave = false;
    if (!skipSave && player) {
        // The staged timestamp takes precedence over the argument. A timestamp of 0 without
        // useStaged stores none.
        if (useStaged)
            player->SaveStagedTimestamp();
        else if (timestamp > 0)
            player->SaveTimestamp(static_cast<int64_t>(timestamp));
    }
    return text;
}

// The timer also runs while nothing needs saving, so the first change after a long quiet spell is
// saved at the next check. While saving is locked the timer is not reset, and each check tries
// again.
void Game::LocalSaveCheck(float frameTime) {
    m_fLocalSaveTimer += frameTime;
    if (m_fLocalSaveTimer >= m_fLocalSaveTimeLength && m_bNeedsLocalSave)
        SaveLocally(0, false, false, true);
}

// Expects the caller's lock to be held. True means there are changes to send and the lock is still
// held; after false the lock may already be released, so the caller must not touch the state.
bool Game::ConfirmForServerSave(std::unique_lock<std::recursive_mutex>& lock, uint64_t utcNow,
                                bool apply, bool force) {
    bool changed = false;
    try {
        changed = ConfirmActions(utcNow, apply, force);
    } catch (const std::exception& failure) {
        // The lock is released before the logging and the reload request, so neither runs with the
        // game state held by this call.
        lock.unlock();
        MVUtils::ErrorLog("Needs reload error dialog");
        CirrantDebug::Log(std::string("Needs reload error dialog: ") + failure.what(),
                          CirrantDebug::LogType::Error);
        MVUtils::ErrorLog(failure.what());
        needsReloadErrorDialog = true;
        RequestReload();
        MVUtils::DebugLog("Gamedata has not changed. Not saving to server");
        return false;
    }
    if (!changed) {
        MVUtils::DebugLog("Gamedata has not changed. Not saving to server");
        return false;
    }
    MVUtils::DebugLog("Saving gamedata to server");
    return true;
}

std::shared_ptr<CirrantContext> Game::ServerSaveContext() {
    // The answer can arrive after the game is destroyed. The weak pointer is checked before the
    // captured game is used, and a late answer is dropped.
    return CreateCirrantGameResponderContext([this, alive = std::weak_ptr<bool>(liveness)](
                                                 const std::shared_ptr<CirrantContext>& answer) {
        if (!alive.expired()) OnSaveGameData(answer);
    });
}

void Game::SaveToServer(Session& session, uint64_t utcNow, bool apply, bool force) {
    if (!CanSave) return;
    // The state goes to the server as it stands once the records are in: no text of it is
    // written here only to be read back.
    std::unique_lock lock(gameStateLock);
    if (!ConfirmForServerSave(lock, utcNow, apply, force)) return;
    std::shared_ptr<CirrantContext> context = ServerSaveContext();
    // The lock is still held here, so the state cannot be changed by another lock holder while it
    // is handed over.
    if (session.WebFileServer) session.WebFileServer->SaveGameData(gameState, context);
}

// First half of a save in two steps: it confirms the actions and captures the state as text, and
// SendServerSave later sends the result. Null means saving is locked, nothing changed or
// confirming failed.
std::shared_ptr<GameDataAhead> Game::SaveToServerAhead(uint64_t utcNow, bool apply, bool force) {
    if (!CanSave) return nullptr;
    std::unique_lock lock(gameStateLock);
    if (!ConfirmForServerSave(lock, utcNow, apply, force)) return nullptr;
    // Writing the text is a fraction of building the backend's data from the state; the text
    // is this frame's state, whatever the next frames change.
    return GameDataAhead::Read(Json::Write(Value(gameState)));
}

// Takes no lock, since it sends the data captured earlier and never reads the live state.
void Game::SendServerSave(Session& session, const GameDataAhead& read) {
    std::shared_ptr<CirrantContext> context = ServerSaveContext();
    if (session.WebFileServer) session.WebFileServer->SaveReadGameData(read.Data(), context);
}

void Game::OnSaveGameData(const std::shared_ptr<CirrantContext>& context) {
    if (!context) return;
    const bool status = CirrantValue::ToBool(context->cirrantValue("status"));
    const auto error =
        std::dynamic_pointer_cast<CirrantError>(context->objectWithKey("error_message"));
    const auto custom =
        std::dynamic_pointer_cast<CirrantDictionary>(context->objectWithKey("custom"));
    // An error object, a false status or being offline each count as failure, and the save time
    // and timestamp then stay unchanged. The log says "no error" if there is no error text.
    if (error || !status || CirrantInternal::IsOffline()) {
        if (!custom) needsNetworkDownErrorDialog = false;
        CirrantDebug::Log("Game: saving the game to the server failed: " +
                              CirrantError::ToText(error).value_or("no error"),
                          CirrantDebug::LogType::Error);
        return;
    }
    if (!custom) return;
    KXWebFileServer::LastSuccessfulSave =
        DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
    const int64_t datetime = CirrantValue::ToLong(custom->cirrantValue("datetime"));
    // Only a positive server time is accepted. It is staged first because SaveStagedTimestamp
    // takes no value and stores what was staged.
    if (datetime > 0 && player) {
        player->SetStagedTimestamp(datetime);
        player->SaveStagedTimestamp();
    }
}

// Removes the saved file and flushes the action buffer under one lock. The state in memory stays,
// so a later local save can create the file again.
void Game::DestroyCache() {
    std::lock_guard lock(gameStateLock);
    if (!gameFile.empty()) FileSystem::DeleteFile(gameFile);
    if (actionBuffer) actionBuffer->Flush();
}

// Flushes the buffered actions only; unlike DestroyCache it keeps the saved file.
void Game::ClearActionBuffer() {
    std::lock_guard lock(gameStateLock);
    if (actionBuffer) actionBuffer->Flush();
}

}  // namespace town
