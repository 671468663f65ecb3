#include "services/sync/KXWebFileServer.h"

#include "backend/calls/CirrantSession.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "foundation/MVUtils.h"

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

}  // namespace town
