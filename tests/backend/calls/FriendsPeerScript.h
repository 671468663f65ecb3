// Scripted answers of the friend, search, message and invitation-code actions, which the
// action peer does not answer from its tables.
#pragma once

#include <string>

#include "app/peer/ActionPeer.h"

namespace town::test {

using peer::ActionPeer;

// The users the scripted search knows: a friend marked "TRUE" and a user marked "yes".
inline const ActionPeer::Json kFriendsDirectory = ActionPeer::Json::array({
    {{"userId", "u-bob"}, {"tag", "bobby01"}, {"isFriend", "TRUE"}},
    {{"userId", "u-carl"}, {"tag", "carl001"}, {"isFriend", "yes"}},
});

inline void ScriptFriendActions(ActionPeer& peer) {
    using Json = ActionPeer::Json;
    peer.On("searchUsers", [](const ActionPeer::Request& r) {
        Json users = Json::array();
        const Json& data = r.data.is_object() ? r.data : Json::object();
        const std::string type = data.value("type", "");
        for (const Json& user : kFriendsDirectory) {
            const bool byTag = type == "tag" && data["value"] == user["tag"];
            const bool byId = type == "userId" && data["value"] == user["userId"];
            bool inList = false;
            if (type == "userIds")
                for (const Json& id : data["value"]) inList = inList || id == user["userId"];
            if (byTag || byId || inList) users.push_back(user);
        }
        return Json{{"users", users}};
    });
    for (const char* name : {"requestFriendship", "removeFriendship", "sendMessage"})
        peer.On(name, [](const ActionPeer::Request&) { return Json::object(); });
    peer.On("markMessagesAsRead", [](const ActionPeer::Request& r) {
        return Json{{"marked", r.data["messageIds"].size()}};
    });
    peer.On("retrieveUnreadMessages", [](const ActionPeer::Request&) {
        return Json{{"messages", Json::array()}};
    });
    peer.On("applyInvitationCode", [](const ActionPeer::Request&) {
        return Json{{"profile", {{"userId", "u-bob"}, {"tag", "bobby01"}}}};
    });
}

}  // namespace town::test
