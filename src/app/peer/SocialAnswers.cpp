/*
 * Answers the social actions by name against the peer's JSON tables. Answer picks the branch, and
 * the user lookups go through Search, which reads the directory and the peer's own accounts. The
 * tables and the friends list are changed in place, so a later request sees what an earlier one
 * did. A result without a value means the action is unknown here, while a null JSON value goes
 * with a filled error.
 */
#include "app/peer/SocialAnswers.h"

#include <algorithm>

#include "app/peer/PeerReply.h"

namespace town::peer {

namespace {

using Json = SocialAnswers::Json;

// The search types of searchUsers and the user key each one matches.
const char* SearchKey(const std::string& type) {
    // A plural type shares the singular's key, since Search takes one value or an array alike. An
    // unlisted type gives null, which searchUsers answers with an empty list.
    if (type == "tag") return "tag";
    if (type == "email") return "email";
    if (type == "userId" || type == "userIds") return "userId";
    if (type == "facebookId" || type == "facebookIds") return "facebookId";
    return nullptr;
}

}  // namespace

// The directory is walked before known, so its entry comes first when both hold a match. A user is
// added once per equal value, so a value given twice lists the user twice.
Json SocialAnswers::Search(const std::string& key, const Json& values, const PeerTables& tables,
                           const std::vector<Json>& known) {
    // A lone value becomes an array of one, and values that are not strings match nothing.
    const Json wanted = values.is_array() ? values : Json::array({values});
    Json found = Json::array();
    auto consider = [&](const Json& user) {
        for (const Json& value : wanted)
            if (value.is_string() && PeerReply::Text(user, key.c_str()) == value.get<std::string>())
                found.push_back(user);
    };
    if (tables.users.contains("users") && tables.users["users"].is_array())
        for (const Json& user : tables.users["users"]) consider(user);
    for (const Json& user : known) consider(user);
    return found;
}

std::optional<Json> SocialAnswers::Answer(const std::string& name, const Json& data,
                                          PeerTables& tables, const std::vector<Json>& known,
                                          std::vector<Json>& friends, std::string& error) {
    if (name == "searchUsers") {
        const char* key = SearchKey(PeerReply::Text(data, "type"));
        return Json{{"users", key && data.contains("value")
                                  ? Search(key, data["value"], tables, known)
                                  : Json::array()}};
    }
    if (name == "requestFriendship" || name == "requestFriendshipWithTag") {
        Json users = Json::array();
        // The first key present decides, even if it finds nobody: with both "tag" and "userId" in
        // the data, only the tag is searched.
        for (const char* key : {"tag", "email", "userId"}) {
            if (data.is_object() && data.contains(key)) {
                users = Search(key, data[key], tables, known);
                break;
            }
        }
        if (users.empty()) {
            error = PeerReply::Error("User Not Found", 404);
            return Json();
        }
        // This is a copy, so the "isFriend" mark reaches the reply and the friends list but not
        // the directory.
        Json user = users[0];
        user["isFriend"] = "true";
        const std::string id = PeerReply::Text(user, "userId");
        const bool already = std::any_of(friends.begin(), friends.end(), [&](const Json& f) {
            return PeerReply::Text(f, "userId") == id;
        });
        // Asking again for the same userId still succeeds but adds no second entry.
        if (!already) friends.push_back(user);
        return Json{{"friend", user}};
    }
    if (name == "removeFriendship" || name == "removeFriendshipWithTag") {
        const char* key = name == "removeFriendship" ? "userId" : "tag";
        const std::string value = PeerReply::Text(data, key);
        std::erase_if(friends, [&](const Json& f) { return PeerReply::Text(f, key) == value; });
        return Json::object();
    }
    if (name == "retrieveUnreadMessages")
        return Json{{"messages", tables.users.value("messages", Json::array())}};
    if (name == "sendMessage") return Json::object();
    if (name == "markMessagesAsRead") {
        // Data that is not an object leaves ids null, and the array check below then keeps the
        // messages as they are.
        const Json ids = data.is_object() ? data.value("messageIds", Json::array()) : Json();
        if (tables.users.contains("messages") && tables.users["messages"].is_array() &&
            ids.is_array()) {
            Json kept = Json::array();
            for (const Json& message : tables.users["messages"]) {
                const Json header = message.value("header", Json::object());
                // Ids are compared as JSON values, so the number 7 does not match the text "7".
                // With messages a, b and c, marking b leaves a and c for the next
                // retrieveUnreadMessages.
                if (std::find(ids.begin(), ids.end(), header.value("messageId", Json())) ==
                    ids.end())
                    kept.push_back(message);
            }
            tables.users["messages"] = kept;
        }
        return Json::object();
    }
    if (name == "applyInvitationCode") {
        const std::string code = PeerReply::Text(data, "invitationCode");
        const Json codes = tables.users.value("invitationCodes", Json::object());
        if (code.empty() || !codes.contains(code)) {
            error = PeerReply::Error("Invalid Invitation Code", 404);
            return Json();
        }
        return Json{{"profile", codes[code]}};
    }
    return std::nullopt;
}

}  // namespace town::peer
