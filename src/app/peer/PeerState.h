// The accounts, profiles and sessions the peer made, kept in one JSON file of a state folder so
// that a later start over the same folder knows them; passwords are kept as digests.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace town::peer {

class PeerState {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kStateFile = "peer-state.json";
    // The request log beside it, one line per request.
    static constexpr const char* kLogFile = "requests.log";

    // {"accounts", "profiles", "sessions", "nextTag"} as the folder holds them; none when the
    // folder holds no state or an unreadable one.
    static std::optional<Json> Load(const std::string& folder);
    // Written atomically: a crash leaves the old file or the new one.
    static bool Save(const std::string& folder, const Json& state);
    // Appends one line to the request log.
    static void AppendLog(const std::string& folder, const std::string& line);

    // A password as stored: "sha256:" and the hex digest; a stored one stays as it is.
    static std::string StoredPassword(const std::string& password);
    // Whether a password sent matches one kept, plain or stored.
    static bool PasswordMatches(const std::string& kept, const std::string& sent);
};

}  // namespace town::peer
