// The local player profile: its id and its cache folder in the persistent data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"

namespace town {

// Every path is joined inside the cache root: an id or folder name that would leave it (from
// the backend, "lastplayer" or "player_map") gives no folder, so nothing outside is touched.
class Player {
  public:
    static constexpr const char* LAST_PLAYED = "lastplayer";
    static constexpr const char* PLAYER_ID_MAP = "player_map";
    static constexpr const char* PLAYER_TIMESTAMP = "timestamp";
    // A placeholder device id that many devices report; never taken as a previous device.
    static constexpr const char* CORRUPT_IOS7_DEVICE_ID = "0f607264fc6318a9";

    // An id that would leave the cache root (a ".." part, a leading '/', a backslash...) is an
    // ArgumentException. The log line shows the id masked.
    explicit Player(std::string playerId);

    static std::shared_ptr<Player> LoadFromCirrantID(const std::string& userId);
    // The persistent data folder + "/"; empty while that folder is not known. Read anew on each
    // call, so the root follows the folder the session set.
    static std::string CACHE_ROOT();
    // Kept for the authorisation step; the root is always the persistent data folder.
    static void Init();
    // The folder of that id exists under the cache root (false for a refused id).
    static bool CheckCirrantPathExists(const std::string& userId);
    // Cache root + name, without a trailing separator. Null while the root is unknown, for the
    // empty name, and for a name that is not one folder inside the root (logged "Refused player
    // folder: " + name).
    static std::optional<std::string> FolderInRoot(std::string_view name);

    // The path of the file in the player's cache folder. Null when the id or the name would
    // leave the cache root, or the root is not known yet.
    std::optional<std::string> CacheFile(std::string_view name) const;
    static std::optional<std::string> PlayerCacheFile(std::string_view playerId,
                                                      std::string_view name);
    // The player's cache folder (cache root + id, without a trailing separator), read from the
    // root on each call. Null while the root is not known or for the empty id: the empty id
    // would name the root itself, which holds every player's folder.
    std::optional<std::string> CacheDir() const;
    const std::string& PlayerFolder() const { return playerId; }

    static bool ValidTimeStamp(int64_t timestamp) { return timestamp > 0; }
    void SetStagedTimestamp(int64_t timestamp);
    int64_t StagedTimestamp() const { return mStagedTimestamp; }
    // Writes the staged time when it is valid; the staged value is -1 afterwards in every case.
    void SaveStagedTimestamp();
    // Replaces "timestamp" (atomically) with the decimal text; a failed write is an IOException.
    void SaveTimestamp(int64_t timestamp) const;
    // "timestamp" as a signed decimal; -1 when missing, unreadable or not a number.
    int64_t ReadTimestamp() const;
    void DeleteTimestamp() const;

    // Without a leading "p_"; null stays null.
    static std::optional<std::string> RemovePrefix(const std::optional<std::string>& playerId);
    // "lastplayer" trimmed and without "p_"; null when missing or empty.
    static std::optional<std::string> LastPlayerId();
    // "player_map" as an object; empty when missing. Text that is not an object is an
    // InvalidCastException (or the parser's FormatException).
    static DictPtr GetPlayerMap();
    // The first key of the map, in its order, without "G:" that is neither currentId nor the
    // placeholder device id.
    static std::optional<std::string> GetPreviousDeviceIdFromPlayerMap(
        const std::string& currentId);
    // Cache root + name + "/" when that folder exists; null for a missing, empty or refused
    // name (a refused one logs "Refused player folder: " + name).
    static std::optional<std::string> _CheckMigrateDirectory(
        const std::optional<std::string>& oldId);
    // Copies "actions.json", "game.json" and "lastETag" of the old player's folder into the
    // folder of userId, overwriting. Copy errors are IOExceptions.
    static void MigratePlayerData(const std::string& userId,
                                  const std::optional<std::string>& oldId);

  private:
    std::optional<std::string> TimestampPath() const { return CacheFile(PLAYER_TIMESTAMP); }

    int64_t mStagedTimestamp = -1;
    std::string playerId;
};

using PlayerPtr = std::shared_ptr<Player>;

}  // namespace town
