/*
 * Loads the tables one by one through Read, which tells a missing file, taken as an empty table,
 * from one that is there but unusable, which fails the whole load.
 */
#include "app/peer/PeerTables.h"

#include <filesystem>

#include "platform/services/FileSystem.h"

namespace town::peer {

namespace {

using Json = PeerTables::Json;

bool Read(const std::string& folder, const char* name, Json& into, std::string& error) {
    const std::optional<std::string> path = platform::FileSystem::JoinInside(folder, name);
    if (!path || !std::filesystem::exists(*path)) return true;
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(*path);
    // Unreadable text becomes a null value and bad JSON a discarded one; neither is an object, so
    // one check covers both.
    Json table = text ? Json::parse(*text, nullptr, false) : Json();
    if (!table.is_object()) {
        error = std::string(name) + " is not a JSON object";
        return false;
    }
    into = std::move(table);
    return true;
}

}  // namespace

std::optional<PeerTables> PeerTables::Load(const std::string& folder, std::string& error) {
    PeerTables tables;
    // The chain stops at the first failure, so error names that file.
    if (!Read(folder, kAnswersFile, tables.answers, error) ||
        !Read(folder, kUsersFile, tables.users, error) ||
        !Read(folder, kDailyBonusFile, tables.dailyBonus, error) ||
        !Read(folder, kCommunityEventsFile, tables.events, error) ||
        !Read(folder, kLiveEventsFile, tables.liveEvents, error) ||
        !Read(folder, kMigrationsFile, tables.migrations, error) ||
        !Read(folder, kManifestFile, tables.manifest, error))
        return std::nullopt;
    return tables;
}

}  // namespace town::peer
