// The session's client for the saved game on the server: the player's session labelled "game".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"

namespace town {

class CirrantContext;
class CirrantDictionary;

// The game state goes up as the player's persistent one-way session "game" and comes back by
// label and time. The outcome of each call reaches the context's callback. The calls are
// virtual so that a scripted town can answer them itself.
class KXWebFileServer {
  public:
    static constexpr const char* GAME_LABEL = "game";

    // The moment of the last server save the game accepted (UTC); written by the game's save
    // callback, empty before the first.
    static inline std::optional<DateTime> LastSuccessfulSave;

    KXWebFileServer() = default;
    virtual ~KXWebFileServer() = default;
    KXWebFileServer(const KXWebFileServer&) = delete;
    KXWebFileServer& operator=(const KXWebFileServer&) = delete;

    // Parses the game-state JSON text and sends it. A text that is not a JSON object is logged
    // as an error and sends no data, which the library refuses at once through the context.
    virtual void SaveGameData(const std::string& gameData,
                              const std::shared_ptr<CirrantContext>& context);
    // Sends the dictionary as the "game" session.
    virtual void SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                              const std::shared_ptr<CirrantContext>& context);
    // Asks for the "game" session; only saves newer than timestamp when it is above 0 (0 or
    // -1 ask for the latest). gameID is not used.
    virtual void GetGameData(const std::string& gameID, int64_t timestamp,
                             const std::shared_ptr<CirrantContext>& context);
};

}  // namespace town
