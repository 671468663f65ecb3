/*
 * Sends the game state to the server and asks for it back, and guards the player's ETag file. The
 * text and DictPtr forms of SaveGameData each build a CirrantDictionary and meet in
 * SaveReadGameData, which passes it to the overload that calls Cirrant. Results do not come back
 * as return values but through the context's callback; the debug reset uses this to continue in
 * HandleGameReset after its upload. The ETag methods share one path and one mutex, and
 * SetPlayerInfo has to supply the path before they find a file.
 */
#include "services/sync/KXWebFileServer.h"

#include "backend/calls/CirrantSession.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantObject.h"
#include "backend/data/CirrantValueTree.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Player.h"
#include "platform/engine/TextResources.h"
#include "platform/services/FileSystem.h"
#include "services/sync/SessionSyncService.h"

namespace town {

void KXWebFileServer::SaveGameData(const std::string& gameData,
                                   const std::shared_ptr<CirrantContext>& context) {
    SaveReadGameData(CirrantJSON::jsonDecode(std::optional<std::string_view>(gameData), nullptr),
                     context);
}

// A null state becomes null data and so takes the same route as text that does not decode.
void KXWebFileServer::SaveGameData(const DictPtr& gameState,
                                   const std::shared_ptr<CirrantContext>& context) {
    SaveReadGameData(gameState ? CirrantValueTree::FromDictionary(*gameState) : nullptr, context);
}

void KXWebFileServer::SaveReadGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                                       const std::shared_ptr<CirrantContext>& context) {
    // Logging does not end the call: the null data is still sent on, because the refusal that
    // follows is what makes the context's callback run. Returning here would leave the caller
    // without an answer.
    if (!gameData) MVUtils::ErrorLog("KXWebFileServer: the game state is not a JSON object");
    SaveGameData(gameData, context);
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

namespace {

constexpr const char* kSessionKey = "session";
constexpr const char* kDefaultPark = "Default/DefaultPark";

// What the reset's context carries under "session": the session being reset (not owned).
struct ResetSession {
    // A raw pointer held across an asynchronous request: the session has to outlive the upload, as
    // HandleGameReset can test it for null but not for having been destroyed.
    Session* session;
};

}  // namespace

void KXWebFileServer::DeleteGameData(Session* session) {
    SessionSyncService* sync = ServiceRegistry<SessionSyncService>::Installed();
    if (!session || !sync) return;
    std::shared_ptr<CirrantContext> context = sync->GameResponderContext(&HandleGameReset);
    if (!context) return;
    // Attached before the upload starts, since HandleGameReset has no other way to learn which
    // session it is to restart.
    context->addValue(std::make_shared<CirrantObject>(std::make_shared<ResetSession>(session)),
                      kSessionKey);
    // Saving stops before the default town goes up, so that a regular save of the old town does
    // not replace it on the server.
    sync->DisableSaving(*session);
    std::optional<std::string> park = platform::TextResources::LoadText(kDefaultPark);
    if (!park) return;
    SaveGameData(CirrantJSON::jsonDecode(std::optional<std::string_view>(*park), nullptr), context);
}

void KXWebFileServer::HandleGameReset(const std::shared_ptr<CirrantContext>& context) {
    SessionSyncService* sync = ServiceRegistry<SessionSyncService>::Installed();
    // The context may be null, lack the key or hold another type; each case ends in a null target
    // and the reset stops without touching a session.
    auto wrapper =
        context ? std::dynamic_pointer_cast<CirrantObject>(context->objectWithKey(kSessionKey))
                : nullptr;
    std::shared_ptr<ResetSession> target = wrapper ? wrapper->ObjectAs<ResetSession>() : nullptr;
    if (!sync || !target || !target->session) return;
    Session& session = *target->session;
    // The timestamp goes before "Sync" is requested, so the new sync does not start out with the
    // time of the town just replaced.
    if (std::shared_ptr<Player> player = sync->PlayerOf(session)) player->DeleteTimestamp();
    sync->ReinitializeSession(session);
    sync->ChangeState(session, "Sync", true);
}

void KXWebFileServer::SetPlayerInfo(const std::shared_ptr<Player>& player) {
    // The path is worked out before the lock is taken, so no Player code runs while the mutex is
    // held.
    std::optional<std::string> path = player ? player->CacheFile(ETAG_FILE) : std::nullopt;
    std::lock_guard lock(eTagLock_);
    eTagFile = std::move(path);
}

// Returns a copy made under the lock, which stays valid when SetPlayerInfo changes the path
// afterwards.
std::optional<std::string> KXWebFileServer::ETagFile() const {
    std::lock_guard lock(eTagLock_);
    return eTagFile;
}

// The lock spans the existence check and the read, so DeleteETagFile cannot remove the file
// between them. An empty file gives empty text, which differs from no value.
std::optional<std::string> KXWebFileServer::ReadETag() const {
    std::lock_guard lock(eTagLock_);
    if (!eTagFile || !platform::FileSystem::FileExists(*eTagFile)) return std::nullopt;
    std::optional<std::string> text = platform::FileSystem::ReadAllText(*eTagFile);
    if (!text) throw IOException("Could not read " + *eTagFile);
    return text;
}

void KXWebFileServer::DeleteETagFile() {
    // std::mutex is not recursive: calling ETagFile or ReadETag from here would lock it twice on
    // one thread, so the path is read directly.
    std::lock_guard lock(eTagLock_);
    // Logged ahead of the existence check, so the line also appears when there is nothing to
    // delete.
    MVUtils::WarningLog(std::string("DeleteETagFile"));
    if (!eTagFile || !platform::FileSystem::FileExists(*eTagFile)) return;
    if (!platform::FileSystem::DeleteFile(*eTagFile))
        throw IOException("Could not delete " + *eTagFile);
}

}  // namespace town
