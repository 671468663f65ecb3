/*
 * Ties a player id to one folder directly under the persistent data root and handles the files
 * kept there. Static helpers turn names into paths; null from them means there is no usable place,
 * which callers pass on, treat as nothing to do or turn into an exception. The root is looked up
 * on each use, so results change once it becomes known. A timestamp is staged in memory and
 * reaches the disk through a separate save. Migration uses the same helpers to find an older
 * folder and copies selected files into another id's folder.
 */
#include "gamestate/Player.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "foundation/Exception.h"
#include "foundation/IdMask.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "foundation/Value.h"
#include "platform/services/FileSystem.h"

namespace town {

namespace {

using platform::FileSystem;

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // For " 42\n", first is 1 and last is 2, so substr takes 2 - 1 + 1 = 2 characters and gives
    // "42".
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The root without its trailing separator, for JoinInside; empty while unknown.
std::string RootFolder() { return MVUtils::ApplicationPersistentDataPath; }

// A file at the cache root ("lastplayer", "player_map").
std::optional<std::string> RootFile(std::string_view name) {
    if (RootFolder().empty()) return std::nullopt;
    return FileSystem::JoinInside(RootFolder(), name);
}

}  // namespace

Player::Player(std::string playerId) : playerId(std::move(playerId)) {
    // The parameter shares the member's name and has been moved from, so each read goes through
    // this->. The empty id is let through and makes a player without a folder: CacheDir and
    // CacheFile give null.
    if (!this->playerId.empty() && (this->playerId.find('/') != std::string::npos ||
                                    !FileSystem::IsSafeRelativePath(this->playerId))) {
        throw ArgumentException("Refused player id: " + IdMask::AllButLastFour(this->playerId));
    }
    MVUtils::DebugLog("player created with id: " + IdMask::AllButLastFour(this->playerId) + " ");
}

std::shared_ptr<Player> Player::LoadFromCirrantID(const std::string& userId) {
    return std::make_shared<Player>(userId);
}

std::string Player::CACHE_ROOT() {
    const std::string root = RootFolder();
    return root.empty() ? root : root + "/";
}

void Player::Init() {}

std::optional<std::string> Player::FolderInRoot(std::string_view name) {
    if (RootFolder().empty() || name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos || !FileSystem::IsSafeRelativePath(name)) {
        MVUtils::ErrorLog("Refused player folder: " + std::string(name));
        return std::nullopt;
    }
    return FileSystem::JoinInside(RootFolder(), name);
}

bool Player::CheckCirrantPathExists(const std::string& userId) {
    const std::optional<std::string> folder = FolderInRoot(userId);
    return folder && FileSystem::DirectoryExists(*folder);
}

std::optional<std::string> Player::CacheFile(std::string_view name) const {
    return PlayerCacheFile(playerId, name);
}

std::optional<std::string> Player::PlayerCacheFile(std::string_view playerId,
                                                   std::string_view name) {
    const std::string root = RootFolder();
    // An empty id has to stop here, because "" + "/" + name would no longer name a file in a
    // player's folder. Nothing is logged on refusal, unlike in FolderInRoot.
    if (root.empty() || playerId.empty() || name.empty()) return std::nullopt;
    if (playerId.find('/') != std::string_view::npos) return std::nullopt;
    return FileSystem::JoinInside(root, std::string(playerId) + "/" + std::string(name));
}

std::optional<std::string> Player::CacheDir() const {
    if (RootFolder().empty() || playerId.empty()) return std::nullopt;
    return FileSystem::JoinInside(RootFolder(), playerId);
}

void Player::SetStagedTimestamp(int64_t timestamp) {
    MVUtils::WarningLog("SetStagedTimestamp: " + std::to_string(timestamp));
    mStagedTimestamp = timestamp;
}

void Player::SaveStagedTimestamp() {
    if (ValidTimeStamp(mStagedTimestamp)) {
        MVUtils::WarningLog("SaveStagedTimestamp: " + std::to_string(mStagedTimestamp));
        SaveTimestamp(mStagedTimestamp);
    }
    // Reached after a successful write or when nothing valid was staged, so a second call writes
    // nothing. An IOException from SaveTimestamp leaves earlier and keeps the staged value.
    mStagedTimestamp = -1;
}

void Player::SaveTimestamp(int64_t timestamp) const {
    MVUtils::WarningLog("SaveTimestamp: " + std::to_string(timestamp));
    const std::optional<std::string> path = TimestampPath();
    if (!path) throw IOException("No cache folder for the timestamp of this player");
    // A new player may have no folder yet, so it is made before the file is written into it.
    FileSystem::CreateDirectory(std::filesystem::path(*path).parent_path().string());
    if (!FileSystem::WriteFileAtomic(*path, std::to_string(timestamp)))
        throw IOException("Could not write " + *path);
}

int64_t Player::ReadTimestamp() const {
    int64_t value = -1;
    const std::optional<std::string> path = TimestampPath();
    if (path) {
        if (std::optional<std::string> text = FileSystem::ReadAllText(*path)) {
            const std::string trimmed = Trim(*text);
            int64_t parsed = 0;
            const char* end = trimmed.data() + trimmed.size();
            auto [ptr, ec] = std::from_chars(trimmed.data(), end, parsed);
            // The number must fill the whole text: "123abc" stops at 'a', so ptr != end and the
            // result stays -1. A value beyond int64_t sets ec and gives -1 too.
            if (ec == std::errc() && ptr == end && !trimmed.empty()) value = parsed;
        }
    }
    MVUtils::WarningLog("ReadTimestamp: " + std::to_string(value) + " : " + path.value_or(""));
    return value;
}

void Player::DeleteTimestamp() const {
    MVUtils::WarningLog("DeleteTimestamp");
    if (const std::optional<std::string> path = TimestampPath()) {
        if (FileSystem::FileExists(*path)) FileSystem::DeleteFile(*path);
    }
}

std::optional<std::string> Player::RemovePrefix(const std::optional<std::string>& playerId) {
    if (!playerId) return std::nullopt;
    // One prefix is removed at most: "p_p_7" becomes "p_7", and a bare "p_" becomes an empty
    // string, not null.
    if (playerId->starts_with("p_")) return playerId->substr(2);
    return playerId;
}

std::optional<std::string> Player::LastPlayerId() {
    const std::optional<std::string> path = RootFile(LAST_PLAYED);
    if (!path) return std::nullopt;
    const std::optional<std::string> text = FileSystem::ReadAllText(*path);
    if (!text) return std::nullopt;
    const std::string trimmed = Trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return RemovePrefix(trimmed);
}

DictPtr Player::GetPlayerMap() {
    const std::optional<std::string> path = RootFile(PLAYER_ID_MAP);
    if (!path || !FileSystem::FileExists(*path)) return Dictionary::Create();
    const std::optional<std::string> text = FileSystem::ReadAllText(*path);
    if (!text) throw IOException("Could not read " + *path);
    return Json::Parse(Trim(*text)).AsDictionary();
}

std::optional<std::string> Player::GetPreviousDeviceIdFromPlayerMap(const std::string& currentId) {
    const DictPtr map = GetPlayerMap();
    for (const auto& [key, value] : *map) {
        (void)value;
        // The "G:" test looks anywhere in the key, not just at its start. With the keys "G:1",
        // currentId and "abc" in that order, the result is "abc".
        if (key.find("G:") == std::string::npos && key != currentId &&
            key != CORRUPT_IOS7_DEVICE_ID)
            return key;
    }
    return std::nullopt;
}

std::optional<std::string> Player::_CheckMigrateDirectory(const std::optional<std::string>& oldId) {
    if (!oldId || oldId->empty()) return std::nullopt;
    const std::optional<std::string> folder = FolderInRoot(*oldId);
    if (!folder || !FileSystem::DirectoryExists(*folder)) return std::nullopt;
    return *folder + "/";
}

void Player::MigratePlayerData(const std::string& userId, const std::optional<std::string>& oldId) {
    const std::optional<std::string> target = FolderInRoot(userId);
    if (!target) {
        CirrantDebug::Log("Invalid Player ID, No Directory Found", CirrantDebug::LogType::Error);
        return;
    }
    // Created before a source is known, so the folder of userId exists afterwards even when
    // nothing is found to copy.
    FileSystem::CreateDirectory(*target);

    std::optional<std::string> source;
    std::string sourceName;
    const std::optional<std::string> mapPath = RootFile(PLAYER_ID_MAP);
    // Without a map file no source is looked for, whatever oldId is, and the call ends at the
    // error log below.
    if (mapPath && FileSystem::FileExists(*mapPath)) {
        if (!oldId) {
            // An earlier version's last player; a missing or empty file gives no source.
            const std::optional<std::string> lastPath = RootFile(LAST_PLAYED);
            const std::optional<std::string> text =
                lastPath ? FileSystem::ReadAllText(*lastPath) : std::nullopt;
            sourceName = text ? Trim(*text) : std::string();
            // The name keeps its "p_" here, and the folder is not tested for existence; if there
            // is none, the copy loop finds no files and skips them all.
            if (std::optional<std::string> folder = FolderInRoot(sourceName))
                source = *folder + "/";
        } else {
            // Ids longer than 16 characters are also looked up by their first 16: a 20-character
            // id loses its last 4.
            const std::string shortId = oldId->size() > 16 ? oldId->substr(0, 16) : *oldId;
            const DictPtr map = GetPlayerMap();
            // Resolves a map key to the folder its string value names. It also sets sourceName for
            // the later log line, even if that folder does not exist.
            auto mapped = [&](const std::string& key) -> std::optional<std::string> {
                const Value* name = map->Find(key);
                if (!name || !name->IsString()) return std::nullopt;
                sourceName = name->AsString();
                return _CheckMigrateDirectory(sourceName);
            };
            // The full id wins: when it has an entry, the short one is not tried, even if the
            // entry leads to no folder.
            if (map->ContainsKey(*oldId))
                source = mapped(*oldId);
            else if (map->ContainsKey(shortId))
                source = mapped(shortId);
            if (!source) {
                const std::optional<std::string> previous =
                    GetPreviousDeviceIdFromPlayerMap(*oldId);
                if (previous && !previous->empty()) {
                    sourceName = *previous;
                    // The earlier id is tried as a folder name first, then through its map entry:
                    // with "old1" mapped to "p_9", "old1/" comes before "p_9/".
                    source = _CheckMigrateDirectory(previous);
                    if (!source && map->ContainsKey(*previous)) source = mapped(*previous);
                }
            }
            if (!source) {
                sourceName = "p_" + *oldId;
                source = _CheckMigrateDirectory(sourceName);
            }
        }
    }
    if (!source) {
        CirrantDebug::Log("Invalid Player ID, No Directory Found", CirrantDebug::LogType::Error);
        return;
    }
    // Ids are masked as the device id is in the start-up line.
    MVUtils::ErrorLog("CirrantID: " + IdMask::AllButLastFour(userId) + " : " +
                      IdMask::AllButLastFour(oldId.value_or("")) + " : " +
                      IdMask::AllButLastFour(sourceName));
    // The source files stay in place, and one missing there is skipped, so the target keeps its
    // own copy. Each write is atomic but the set is not: an exception on a later file leaves the
    // earlier ones copied.
    for (const char* name : {"actions.json", "game.json", "lastETag"}) {
        const std::string from = *source + name;
        if (!FileSystem::FileExists(from)) continue;
        const std::optional<std::vector<uint8_t>> bytes = FileSystem::ReadAllBytes(from);
        const std::string to = *target + "/" + name;
        if (!bytes || !FileSystem::WriteFileAtomic(to, *bytes))
            throw IOException("Could not copy " + from + " to " + to);
    }
}

}  // namespace town
