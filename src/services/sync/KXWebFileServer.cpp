#include "services/sync/KXWebFileServer.h"

#include "backend/calls/CirrantSession.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"

namespace town {

void KXWebFileServer::SaveGameData(const std::string& gameData,
                                   const std::shared_ptr<CirrantContext>& context) {
    std::shared_ptr<CirrantDictionary> dictionary =
        CirrantJSON::jsonDecode(std::optional<std::string_view>(gameData), nullptr);
    if (!dictionary) MVUtils::ErrorLog("KXWebFileServer: the game state is not a JSON object");
    SaveGameData(dictionary, context);
}

void KXWebFileServer::SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                                   const std::shared_ptr<CirrantContext>& context) {
    Cirrant::SendSessionData(GAME_LABEL, CirrantSession::SessionType::PersistantOneWay, gameData,
                             context);
}

void KXWebFileServer::GetGameData(const std::string& /*gameID*/, int64_t timestamp,
                                  const std::shared_ptr<CirrantContext>& context) {
    Cirrant::RequestSessionData(GAME_LABEL, timestamp, context);
}

void KXWebFileServer::SetPlayerInfo(const std::shared_ptr<Player>& player) {
    std::optional<std::string> path = player ? player->CacheFile(ETAG_FILE) : std::nullopt;
    std::lock_guard lock(eTagLock_);
    eTagFile = std::move(path);
}

std::optional<std::string> KXWebFileServer::ETagFile() const {
    std::lock_guard lock(eTagLock_);
    return eTagFile;
}

std::optional<std::string> KXWebFileServer::ReadETag() const {
    std::lock_guard lock(eTagLock_);
    if (!eTagFile || !platform::FileSystem::FileExists(*eTagFile)) return std::nullopt;
    std::optional<std::string> text = platform::FileSystem::ReadAllText(*eTagFile);
    if (!text) throw IOException("Could not read " + *eTagFile);
    return text;
}

void KXWebFileServer::DeleteETagFile() {
    std::lock_guard lock(eTagLock_);
    MVUtils::WarningLog(std::string("DeleteETagFile"));
    if (!eTagFile || !platform::FileSystem::FileExists(*eTagFile)) return;
    if (!platform::FileSystem::DeleteFile(*eTagFile))
        throw IOException("Could not delete " + *eTagFile);
}

}  // namespace town
