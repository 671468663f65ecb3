// Small pieces of the peer's replies: error bodies and reading texts out of requests.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace town::peer {

class PeerReply {
  public:
    using Json = nlohmann::ordered_json;

    // {"error_message": message, "error_code": code}; without a code, the message alone.
    static std::string Error(const std::string& message, std::optional<int> code = std::nullopt);
    // The text under key; empty for anything else.
    static std::string Text(const Json& object, const char* key);
    // An id under key: a text, or an integer as its decimal text; empty for anything else.
    static std::string Id(const Json& object, const char* key);
};

}  // namespace town::peer
