// The session's client for the saved game on the server and the player's "lastETag" file.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class Player;
class Session;

// The game state goes up as the player's persistent one-way session "game" and comes back by
// label and time. The outcome of each call reaches the context's callback. The calls are
// virtual so that a scripted town can answer them itself.
class KXWebFileServer {
  public:
    static constexpr const char* GAME_LABEL = "game";
    static constexpr const char* ETAG_FILE = "lastETag";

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
    // Sends the game state as the "game" session: the same data as its JSON text would send,
    // built from the state itself, not from text read back (a state too deeply nested for the
    // reader is logged and refused as a text that is no object).
    virtual void SaveGameData(const DictPtr& gameState,
                              const std::shared_ptr<CirrantContext>& context);
    // Sends the dictionary as the "game" session.
    virtual void SaveGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                              const std::shared_ptr<CirrantContext>& context);
    // Sends the data read from a game state (its text or the state itself) as the "game"
    // session; no data (a state that is no JSON object) is logged as an error and refused by
    // the library through the context.
    void SaveReadGameData(const std::shared_ptr<CirrantDictionary>& gameData,
                          const std::shared_ptr<CirrantContext>& context);
    // Asks for the "game" session; only saves newer than timestamp when it is above 0 (0 or
    // -1 ask for the latest). gameID is not used.
    virtual void GetGameData(const std::string& gameID, int64_t timestamp,
                             const std::shared_ptr<CirrantContext>& context);

    // The debug reset of the server save: the session's game stops saving and the default town
    // (the resource "Default/DefaultPark") goes up as the "game" session; once the server took
    // it, HandleGameReset restarts the session. Without the town nothing is sent and saving
    // stays off; without a session nothing happens.
    void DeleteGameData(Session* session);
    // The answer to the reset's upload: the session in the context's "session" forgets its save
    // timestamp, is flagged to reinitialise and requests "Sync" with a new screen context.
    static void HandleGameReset(const std::shared_ptr<CirrantContext>& context);

    // The "lastETag" file becomes the one in the player's cache folder; none for a null player
    // or while the player has no cache folder.
    void SetPlayerInfo(const std::shared_ptr<Player>& player);
    std::optional<std::string> ETagFile() const;
    // The whole text of the "lastETag" file; none when there is no such file. A file that
    // exists but cannot be read is an IOException.
    std::optional<std::string> ReadETag() const;
    // Deletes the "lastETag" file when it exists; one that stays is an IOException.
    void DeleteETagFile();

  private:
    // One lock for the path and the file it names.
    mutable std::mutex eTagLock_;
    std::optional<std::string> eTagFile;
};

}  // namespace town
