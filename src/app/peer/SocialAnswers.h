// The peer's answers to the friends, search, messages and invitation-code actions, from the
// user directory of its tables and the accounts it made.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/PeerTables.h"

namespace town::peer {

class SocialAnswers {
  public:
    using Json = nlohmann::ordered_json;

    // The reply's data for the action; an error reply body in error instead. None when the
    // action is not one of these. known holds the peer's own accounts as users ({"userId",
    // "tag"}), searched after the directory; friends is the list retrieveFriendsList serves.
    static std::optional<Json> Answer(const std::string& name, const Json& data, PeerTables& tables,
                                      const std::vector<Json>& known, std::vector<Json>& friends,
                                      std::string& error);

  private:
    // The users whose key matches one of the values.
    static Json Search(const std::string& key, const Json& values, const PeerTables& tables,
                       const std::vector<Json>& known);
};

}  // namespace town::peer
