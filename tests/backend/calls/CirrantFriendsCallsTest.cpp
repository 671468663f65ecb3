// Friend, search, message and invitation-code calls against the action peer: request texts,
// the two steps of requests by user name, lists of ids, invitation codes and messages.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantAddFriendModule.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/calls/FriendsPeerScript.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;
namespace {

using Heard = std::vector<std::string>;
using Names = std::vector<std::string>;
using Json = ActionPeer::Json;
using List = CirrantArray<CirrantObjectBase>;

// The signed-in user of these tests. The people searched for and befriended, bobby01 and carl001,
// come from the peer's side.
const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};

// Wraps each text in a CirrantValue, the form in which the calls take their lists of user ids and
// message ids.
std::shared_ptr<List> Texts(const std::vector<std::string>& texts) {
    auto list = std::make_shared<List>();
    for (const auto& text : texts) list->addObject(std::make_shared<CirrantValue>(text));
    return list;
}

class CirrantFriendsCallsTest : public CallsFixture {
  protected:
    // The base comes first, since signing in needs the core and peer it prepares. The request log
    // and the heard lines are empty once this is done: the tests count both from zero.
    void SetUp() override {
        CallsFixture::SetUp();
        SignedIn(kAlice);
        // The peer has no table answers for these actions yet: each is scripted here.
        ScriptFriendActions(peer);
        // Three entries for three paths: a complete message, one without a header, which is left
        // out of the result, and one whose header has a text for its date and which has no body.
        // Two messages therefore arrive.
        peer.On("retrieveUnreadMessages", [](const ActionPeer::Request&) {
            return Json{{"messages",
                         {{{"header",
                            {{"category", "gift"},
                             {"messageId", "m1"},
                             {"fromUserId", "u-bob"},
                             {"sentDate", 4294967297LL}}},
                           {"body", "a rose"}},
                          {{"body", "no header"}},
                          {{"header", {{"messageId", "m2"}, {"sentDate", "soon"}}}}}}};
        });
    }

    // Runs until n callbacks were heard, then a little longer to catch any more.
    void Settle(size_t n) {
        // A failed ASSERT_TRUE returns from this helper but not from the test. The extra frames
        // matter because the tests compare the heard lines and requests exactly, so a surplus
        // callback or a late request has to show up before the comparison.
        ASSERT_TRUE(RunUntilHeard(n));
        pump.RunFrames(20);
    }
    // The peer's log grows through a whole test, so a caller notes its size first and gets the
    // requests added after that point. A size larger than the log would give an invalid range.
    std::vector<ActionPeer::Request> RequestsSince(size_t before) const {
        const auto all = peer.Requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

// One table covers the request order, the exact request texts and the callbacks. The search inside
// a request by user name shows among the requests, but no OnFindUser is heard for it.
TEST_F(CirrantFriendsCallsTest, RequestTextsMatchTheGoldens) {
    struct Case {
        const char* name;
        std::function<void(CirrantInternal&)> call;
        Names names;
        // Golden file of each request, in order; "" for a request not compared.
        std::vector<const char*> goldens;
        Heard heard;
    };
    // The quotes and the backslash make the golden text depend on correct escaping. The callback
    // line has them unescaped, because it shows the message object's body.
    auto message = std::make_shared<CirrantMessage>("bobby01", "say \"hi\" \\ bye", "chat");
    message->AddRecipientUserID("u-carl");
    message->AddRecipientInviteCode("");
    // The rows record differences that are easy to lose in a change. A friend request is followed
    // by a refresh of the friend list, and so is a removal by user name, but a removal by id is
    // not. Given both a name and an e-mail address, a search uses the name. A search without
    // criteria is still sent and fails on the reply.
    const Case cases[] = {
        {"search by user id",
         [](CirrantInternal& c) { c.FindUser("", "", "u-bob", "", nullptr); },
         {"searchUsers"},
         {"searchUsers_userId"},
         {"OnFindUser ok [bobby01*]"}},
        {"search by a list of ids",
         [](CirrantInternal& c) {
             // Takes one list for each kind of search key; the kinds not wanted are null.
             c.FindUsers(nullptr, nullptr, Texts({"u-bob", "u-carl"}), nullptr, nullptr);
         },
         {"searchUsers"},
         {"searchUsers_userIds"},
         {"OnFindUser ok [bobby01* carl001]"}},
        {"search by name and e-mail goes by name",
         [](CirrantInternal& c) { c.FindUser("carl001", "c@d.ef", "", "", nullptr); },
         {"searchUsers"},
         {"searchUsers_tag"},
         {"OnFindUser ok [carl001]"}},
        {"search with nothing given finds nobody",
         [](CirrantInternal& c) { c.FindUser("", "", "", "", nullptr); },
         {"searchUsers"},
         {"searchUsers_empty"},
         {"OnFindUser fail []"}},
        {"friend by e-mail",
         [](CirrantInternal& c) { c.RequestFriendship("", "b@c.de", "", nullptr); },
         {"requestFriendship", "retrieveFriendsList"},
         {"requestFriendship_email", ""},
         {"OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"friend by user name",
         [](CirrantInternal& c) { c.RequestFriendship("bobby01", "", "", nullptr); },
         {"searchUsers", "requestFriendship", "retrieveFriendsList"},
         {"requestFriendshipWithTag_search", "requestFriendshipWithTag_request", ""},
         {"OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"removal by id",
         [](CirrantInternal& c) { c.RemoveFriendship("", "", "u-bob", nullptr); },
         {"removeFriendship"},
         {"removeFriendship_userId"},
         {"OnRemoveFriend ok"}},
        {"removal by user name",
         [](CirrantInternal& c) { c.RemoveFriendship("carl001", "", "", nullptr); },
         {"searchUsers", "removeFriendship", "retrieveFriendsList"},
         {"removeFriendshipWithTag_search", "removeFriendshipWithTag_remove", ""},
         {"OnRemoveFriend ok", "OnUpdateFriendList ok [0]"}},
        {"unread messages",
         [](CirrantInternal& c) { c.CheckUnreadMessages(); },
         {"retrieveUnreadMessages"},
         {"retrieveUnreadMessages"},
         {"OnCheckMessages ok [2]"}},
        {"a message with a quote and a backslash",
         [message](CirrantInternal& c) { c.SendMessage(message); },
         {"sendMessage"},
         {"sendMessage"},
         {"OnSendMessage ok [say \"hi\" \\ bye]"}},
        {"marking read",
         [](CirrantInternal& c) {
             c.MarkMessageAsRead(Texts({"m1", "m2"}));
         },
         {"markMessagesAsRead"},
         {"markMessagesAsRead"},
         {"OnMessageStateChanged ok"}},
        {"an invitation code, then its owner as a friend",
         [](CirrantInternal& c) { c.ApplyInviteCode("abcd-1234", nullptr); },
         {"applyInvitationCode", "requestFriendship", "retrieveFriendsList"},
         {"applyInvitationCode", "applyInvitationCode_friend", ""},
         {"OnApplyInviteCode ok", "OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"the friend list in pages of 100",
         [this](CirrantInternal& c) {
             // 250 friends at 100 a page take three requests, of 100, 100 and 50, yet the listener
             // hears one callback with all 250. This row has to stay last: the peer keeps these
             // friends, and the rows above expect an empty list after their refresh.
             std::vector<Json> friends;
             for (int i = 0; i < 250; ++i)
                 friends.push_back(Json{{"userId", "f" + std::to_string(i)},
                                        {"tag", "friend" + std::to_string(i)}});
             peer.SetFriends(friends);
             c.UpdateFriendsList(-1, -1, "desc", "score", nullptr);
         },
         {"retrieveFriendsList", "retrieveFriendsList", "retrieveFriendsList"},
         {"retrieveFriendsList_page1", "retrieveFriendsList_page2", "retrieveFriendsList_page3"},
         {"OnUpdateFriendList ok [250]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one core and one peer. Settle counts all the lines in heard, so lines left by
        // the previous row would end the wait too early.
        calls->heard.clear();
        const size_t before = peer.Requests().size();
        c.call(core);
        Settle(c.heard.size());
        EXPECT_EQ(calls->heard, c.heard);
        const auto requests = RequestsSince(before);
        Names names;
        for (const auto& r : requests) names.push_back(r.name);
        // Stops the row on a mismatch, because the loop below indexes requests by golden and would
        // run past the end if fewer had been sent.
        ASSERT_EQ(names, c.names);
        // A row lists one golden for each request; the empty ones are mostly the closing refresh
        // of the friend list, whose text the paging row compares.
        for (size_t i = 0; i < c.goldens.size(); ++i)
            if (*c.goldens[i]) ExpectGolden(c.goldens[i], requests[i].text);
    }
}

TEST_F(CirrantFriendsCallsTest, AListOfIdsGoesOutOneByOneWithOneCallback) {
    auto ids = Texts({"f1", "f2", "f3"});
    auto context = std::make_shared<CirrantContext>();
    // Each id becomes a request of its own, but the listener hears one result for the whole list,
    // followed by the refresh: 3 + 1 = 4 requests for two callbacks.
    core.RequestFriendships(ids, context);
    Settle(2);
    EXPECT_EQ(calls->heard, (Heard{"OnRequestFriend ok", "OnUpdateFriendList ok [0]"}));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].name, "requestFriendship");
        EXPECT_EQ(requests[i].data, (Json{{"userId", "f" + std::to_string(i + 1)}}));
    }
    EXPECT_EQ(requests[3].name, "retrieveFriendsList");
    // The caller's list is consumed; the callback carries the caller's context.
    EXPECT_EQ(ids->count(), 0);
    // Still the friend request's context, since the refresh callback that came after it doesn't
    // store one.
    EXPECT_EQ(calls->lastContext, context);

    // A failed request ends the list there; the ids not asked stay in the context.
    calls->heard.clear();
    // The two replies are used in turn: f4 gets an empty but valid answer and f5 gets the error.
    // Without the first, the list would already end at f4.
    peer.Fault("requestFriendship", 1, LoopbackBackend::Reply::Send(200, R"({"data":{}})"));
    peer.Fault("requestFriendship", 1, ActionPeer::Field::TopLevelError);
    auto more = Texts({"f4", "f5", "f6"});
    core.RequestFriendships(more, context);
    Settle(2);
    EXPECT_EQ(calls->heard,
              (Heard{"OnRequestFriend fail 7 Scripted Fault", "OnUpdateFriendList ok [0]"}));
    // Four requests from the first part, then f4, f5 and the refresh, which is sent even after a
    // failure.
    EXPECT_EQ(peer.Names().size(), 7u);
    // An id leaves the pending list when its request goes out, so f5 is gone although it failed,
    // and f6 alone remains.
    auto left = std::dynamic_pointer_cast<List>(
        calls->lastContext->objectWithKey(CirrantAddFriendModule::kPendingIdsKey));
    ASSERT_TRUE(left);
    EXPECT_EQ(CirrantJSON::Write(*left), "[\n\"f6\"\n]");
}

TEST_F(CirrantFriendsCallsTest, RequestsByUserNameKeepTheirOwnSteps) {
    // Two requests at once: each second step names the user its own search found.
    auto first = std::make_shared<CirrantContext>();
    auto second = std::make_shared<CirrantContext>();
    // Started without waiting in between, so both calls are under way together. A found user id
    // kept in one place for all calls would be overwritten by the second search, and both requests
    // would then name the same user.
    core.RequestFriendship("bobby01", "", "", first);
    core.RequestFriendship("carl001", "", "", second);
    // Two callbacks for each call: the friend request and the refresh that follows it.
    Settle(4);
    // One channel carries both calls: each step waits for the one queued before it.
    EXPECT_EQ(peer.Names(),
              (Names{"searchUsers", "searchUsers", "requestFriendship", "requestFriendship",
                     "retrieveFriendsList", "retrieveFriendsList"}));
    const auto requests = peer.Requests();
    EXPECT_EQ(requests[2].data, (Json{{"userId", "u-bob"}}));
    EXPECT_EQ(requests[3].data, (Json{{"userId", "u-carl"}}));
    // The calls finish in the order they were made, so the second one's context is the last
    // stored.
    EXPECT_EQ(calls->lastContext, second);

    // A name that matches nobody fails after the search; nothing else is sent.
    calls->heard.clear();
    core.RequestFriendship("nobody01", "", "", nullptr);
    Settle(1);
    EXPECT_EQ(calls->heard, (Heard{"OnRequestFriend fail -1 No Users Found"}));
    // The six requests above and this one search.
    EXPECT_EQ(peer.Names().size(), 7u);
}

TEST_F(CirrantFriendsCallsTest, CodesAreCheckedBeforeTheyAreSent) {
    struct Case {
        const char* code;
        Heard heard;
    };
    // Nine characters with a dash is the accepted form, as in "abcd-1234". Ten and seven
    // characters fail on length; "abcd12345" has the right length and fails on format. An empty
    // code is caught separately, with its own error number.
    const Case cases[] = {
        {"abcd-12345", {"OnApplyInviteCode fail -1 Invalid Invite Code Length."}},
        {"abc-123", {"OnApplyInviteCode fail -1 Invalid Invite Code Length."}},
        {"abcd12345", {"OnApplyInviteCode fail -1 Invalid Invite Code Format."}},
        {"", {"OnApplyInviteCode fail -2 Invalid User Auth Code."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        calls->heard.clear();
        core.ApplyInviteCode(c.code, nullptr);
        // No frame has run since the call, so these failures must reach the listener before
        // ApplyInviteCode returns.
        EXPECT_EQ(calls->heard, c.heard);
    }
    // Gives a wrongly queued request time to reach the peer before the log is checked.
    pump.RunFrames(5);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(CirrantFriendsCallsTest, AFriendCodeIsAnInvitationOrAName) {
    struct Case {
        const char* code;
        Names names;
        Heard heard;
    };
    // A text in the form of an invitation code is applied as one, and its owner is then asked to
    // be a friend. Other text is taken as a user name and searched for. An empty text fails
    // without sending anything.
    const Case cases[] = {
        {"wxyz-9876",
         {"applyInvitationCode", "requestFriendship", "retrieveFriendsList"},
         {"OnApplyInviteCode ok", "OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"bobby01",
         {"searchUsers", "requestFriendship", "retrieveFriendsList"},
         {"OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"", {}, {"OnRequestFriend fail -1 Invalid User Code"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        calls->heard.clear();
        const size_t before = peer.Requests().size();
        core.RequestFriendshipWithCode(c.code, nullptr);
        Settle(c.heard.size());
        EXPECT_EQ(calls->heard, c.heard);
        Names names;
        for (const auto& r : RequestsSince(before)) names.push_back(r.name);
        EXPECT_EQ(names, c.names);
    }
    // The first request of the test belongs to the "wxyz-9876" row and shows that the code is sent
    // in capitals.
    EXPECT_EQ(peer.Requests().front().data, (Json{{"invitationCode", "WXYZ-9876"}}));

    // A code whose reply names no owner asks nobody to be a friend.
    calls->heard.clear();
    // Replaces the scripted answer for the rest of this test with an empty object.
    peer.On("applyInvitationCode", [](const ActionPeer::Request&) { return Json::object(); });
    core.ApplyInviteCode("abcd-1234", nullptr);
    Settle(1);
    EXPECT_EQ(calls->heard, (Heard{"OnApplyInviteCode ok"}));
    // The last request is still the code itself, so no friend request and no refresh followed it.
    EXPECT_EQ(peer.Names().back(), "applyInvitationCode");
}

TEST_F(CirrantFriendsCallsTest, UnreadMessagesBecomeMessages) {
    core.CheckUnreadMessages();
    Settle(1);
    ASSERT_TRUE(calls->lastList);
    // Two of the three scripted entries; the one without a header was dropped. The order of the
    // others is kept.
    ASSERT_EQ(calls->lastList->count(), 2);
    auto rose = std::dynamic_pointer_cast<CirrantMessage>(calls->lastList->objectAtIndex(0));
    auto bare = std::dynamic_pointer_cast<CirrantMessage>(calls->lastList->objectAtIndex(1));
    ASSERT_TRUE(rose && bare);
    EXPECT_EQ(rose->Category(), "gift");
    EXPECT_EQ(rose->MessageID(), "m1");
    EXPECT_EQ(rose->SenderID(), "u-bob");
    // 2^32 + 1 keeps its low 32 bits.
    EXPECT_EQ(rose->SenderDate(), 1);
    EXPECT_EQ(rose->MessageBody(), "a rose");
    EXPECT_EQ(bare->MessageID(), "m2");
    // The date "soon" is not a number and reads as 0, but the message itself is kept.
    EXPECT_EQ(bare->SenderDate(), 0);
    // A missing body becomes an empty text.
    EXPECT_EQ(bare->MessageBody(), "");

    // A reply without data is a failure.
    calls->heard.clear();
    // The status is 200 and the text is valid JSON, so the absent "data" alone makes this a
    // failure. The listener gets no list at all, hence "[null]" and not "[0]".
    peer.Fault("retrieveUnreadMessages", 1, LoopbackBackend::Reply::Send(200, R"({"ok":1})"));
    core.CheckUnreadMessages();
    Settle(1);
    EXPECT_EQ(calls->heard, (Heard{"OnCheckMessages fail [null]"}));
}

}  // namespace
}  // namespace town::test
