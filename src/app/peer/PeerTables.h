// The peer's answers read from JSON tables in one folder (the shipped ones are content/Peer/):
// fixed answers by action, the user directory, the daily-bonus calendar, community events, the
// live events sent at the start of a game, the known ids of the former account system and the
// content manifest.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace town::peer {

struct PeerTables {
    using Json = nlohmann::ordered_json;

    // The files of a tables folder, each one JSON object.
    static constexpr const char* kAnswersFile = "Answers.json";
    static constexpr const char* kUsersFile = "Users.json";
    static constexpr const char* kDailyBonusFile = "DailyBonus.json";
    static constexpr const char* kCommunityEventsFile = "CommunityEvents.json";
    static constexpr const char* kLiveEventsFile = "LiveEvents.json";
    static constexpr const char* kMigrationsFile = "Migrations.json";
    static constexpr const char* kManifestFile = "Manifest.json";

    // Reads every file of the folder; a missing file leaves its table empty. An unreadable
    // file gives none, with what went wrong in error.
    static std::optional<PeerTables> Load(const std::string& folder, std::string& error);

    // Action (or custom query service) name -> the reply's data.
    Json answers = Json::object();
    // {"nextTagPrefix", "invitationCode", "users": [user], "friends": [user],
    //  "invitationCodes": {code: owner's profile}, "messages": [message]}.
    Json users = Json::object();
    // {"days": [{"day", "did", "value"}], "currentDay", "alreadyCollected"}.
    Json dailyBonus = Json::object();
    // Event id -> {"value", "communityValue", "communityGifts", "individualGifts"}.
    Json events = Json::object();
    // {"StartGame": [event]}: the live events ({"event_name", "actions"}) that answer an
    // account's first fired event of that name, once per account.
    Json liveEvents = Json::object();
    // Old player id -> {"qvrUserId", "tag"}.
    Json migrations = Json::object();
    // The content manifest served: {"version", "commit", "source", "contents": [{"n", "d"}]}.
    Json manifest = Json::object();
};

}  // namespace town::peer
