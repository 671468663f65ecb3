// Profile, password and friend-list calls against the action peer: request texts, refusals,
// what reaches the player and the paged friend list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantRetrieveFriendsModule.h"
#include "backend/core/CirrantEncryption.h"
#include "foundation/Base64.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;
namespace {

using Heard = std::vector<std::string>;
using Json = ActionPeer::Json;

const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};
// The second account, known to the peer but not signed in at the start: its profile is looked up,
// and later it takes the player's place while a reply is pending.
const ActionPeer::Account kBob{"bobby01", "secret2", "u-bob", "tok-bob", "dev-bob"};

// Makes n friends numbered from zero, so an index in the list names its friend: Friends(100) ends
// with "f99" and "friend99".
std::vector<Json> Friends(size_t n) {
    std::vector<Json> friends;
    for (size_t i = 0; i < n; ++i)
        friends.push_back(
            Json{{"userId", "f" + std::to_string(i)}, {"tag", "friend" + std::to_string(i)}});
    return friends;
}

// Starts each test with alice01 signed in and bobby01 present only as an account on the peer. The
// tests then read three things: the lines the callbacks recorded in calls, the requests the peer
// received and the player's own data.
class CirrantProfileCallsTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        peer.AddAccount(kBob);
        SignedIn(kAlice);
    }
};

// Sends five calls at once and compares the text of each request with a stored file. Grouping the
// texts by action makes the check independent of the order in which the requests arrive.
TEST_F(CirrantProfileCallsTest, RequestTextsMatchTheGoldens) {
    core.RetrieveUserProfile("", nullptr);
    core.UpdatePlayerProfile(Dict(R"({"emails":"a@b.cd","status":"busy"})"), Dict(R"({"k":1})"),
                             nullptr);
    core.ChangePassword("secret1", "secret9", nullptr);
    core.ResetPassword("alice01", "a@b.cd");
    core.ResetPasswordConfirm("alice01", "code-1", "secret8");
    ASSERT_TRUE(RunUntilHeard(5));
    const std::pair<const char*, const char*> goldens[] = {
        {"retrieveUserProfile", "retrieveUserProfile"}, {"updateUserProfile", "updateUserProfile"},
        {"changeUserPassword", "changeUserPassword"},   {"resetUserPassword", "resetUserPassword"},
        {"renewUserPassword", "renewUserPassword"},
    };
    for (const auto& [action, file] : goldens) {
        SCOPED_TRACE(file);
        ASSERT_EQ(peer.Texts(action).size(), 1u);
        ExpectGolden(file, peer.Texts(action)[0]);
    }
    // The calls run on three channels: their answers may come in any order.
    Heard heard = calls->heard;
    // Sorting gives one fixed order to compare with, while a missing, repeated or failed answer
    // still shows.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard,
              (Heard{"OnPasswordChanged ok", "OnPasswordReset ok", "OnPasswordResetConfirmed ok",
                     "OnRetrieveUserProfile ok [alice01]", "OnUpdatingUserProfile ok"}));
}

// Each refused call must report through its callback before it returns: the lines are compared
// straight after the call, with no frame run in between.
TEST_F(CirrantProfileCallsTest, RefusalsSendNothing) {
    struct Case {
        const char* name;
        std::function<void(CirrantInternal&)> call;
        const char* heard;
    };
    // Where two arguments are wrong, the case also fixes which check comes first: a reset with a
    // bad name and a bad e-mail reports the name. The lengths 5 and 17 lie just outside the
    // accepted 6 to 16.
    const Case cases[] = {
        {"bad e-mail in an update",
         [](CirrantInternal& c) {
             c.UpdatePlayerProfile(Dict(R"({"emails":"nope"})"), nullptr, nullptr);
         },
         "OnUpdatingUserProfile fail -1 Invalid Email Format"},
        {"empty Facebook id",
         [](CirrantInternal& c) { c.UpdatePlayerFacebookID("", "i", nullptr); },
         "OnUpdatingUserProfile fail -1 Invalid Facebook ID."},
        {"empty old password", [](CirrantInternal& c) { c.ChangePassword("", "secret9", nullptr); },
         "OnPasswordChanged fail -3 Invaid Password"},
        {"new password of 5",
         [](CirrantInternal& c) { c.ChangePassword("secret1", "12345", nullptr); },
         "OnPasswordChanged fail -3 Password must be between 6 and 16 characters in length"},
        {"new password of 17",
         [](CirrantInternal& c) { c.ChangePassword("secret1", std::string(17, 'p'), nullptr); },
         "OnPasswordChanged fail -3 Password must be between 6 and 16 characters in length"},
        {"reset, bad name and bad e-mail",
         [](CirrantInternal& c) { c.ResetPassword("bad-name", "nope"); },
         "OnPasswordReset fail -3 Invaid Username"},
        {"reset, bad e-mail", [](CirrantInternal& c) { c.ResetPassword("alice01", "nope"); },
         "OnPasswordReset fail -3 Invaid Email"},
        {"confirm, bad name",
         [](CirrantInternal& c) { c.ResetPasswordConfirm("a.b@c.d", "code", "secret8"); },
         "OnPasswordResetConfirmed fail -3 Invaid Username"},
        {"confirm, password of 17",
         [](CirrantInternal& c) {
             c.ResetPasswordConfirm("alice01", "code", std::string(17, 'p'));
         },
         "OnPasswordResetConfirmed fail -1 Invaid Confirm Code"},
        {"confirm, empty code",
         [](CirrantInternal& c) { c.ResetPasswordConfirm("alice01", "", "secret8"); },
         "OnPasswordResetConfirmed fail -1 Invaid Confirm Code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        c.call(core);
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
    }
    // Signed out: every authorised call gives -2.
    core.UpdatePlayerData(Dict(R"({"tag":"alice01"})"), true);
    // Drops the line left by the last case, so that the list below holds just the four refusals.
    calls->heard.clear();
    core.RetrieveUserProfile("", nullptr);
    core.UpdatePlayerProfile(std::string("t"), std::string("s"), nullptr);
    core.ChangePassword("secret1", "secret9", nullptr);
    core.UpdateFriendsList(-1, -1, "", "", nullptr);
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveUserProfile fail -2 Invalid User Auth Code. [null]",
                                   "OnUpdatingUserProfile fail -2 Invalid User Auth Code.",
                                   "OnPasswordChanged fail -2 Invalid User Auth Code.",
                                   "OnUpdateFriendList fail -2 Invalid User Auth Code. [0]"}));
    // A request might be queued rather than sent at once, so frames are run before looking. The
    // peer's record was not cleared on the way, so this covers the refused arguments as well as
    // the signed-out calls.
    pump.RunFrames(5);
    EXPECT_TRUE(peer.Requests().empty());
}

// The accepted ends of the range, the counterpart of the refused lengths 5 and 17.
TEST_F(CirrantProfileCallsTest, PasswordLengthsOfSixAndSixteenAreSent) {
    for (const std::string& password : {std::string(6, 'p'), std::string(16, 'q')}) {
        calls->heard.clear();
        // The old password is read from the player, not written out, because the first pass
        // replaces it: the second pass has to send the six-letter one.
        core.ChangePassword(core.Player()->Password(), password, nullptr);
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(calls->heard, (Heard{"OnPasswordChanged ok"}));
        // The new password is the stored one.
        EXPECT_EQ(core.Player()->Password(), password);
    }
    EXPECT_EQ(peer.Texts("changeUserPassword").size(), 2u);
}

// Follows a profile update both ways: what goes out in the data part, and what the player holds
// once the reply has come.
TEST_F(CirrantProfileCallsTest, UpdatesReachThePlayer) {
    // Both empty: an empty data part, the token only in the action.
    core.UpdatePlayerProfile(std::string(), std::string(), nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(peer.Requests().back().data, Json::object());
    EXPECT_EQ(peer.Requests().back().action["authToken"], "tok-alice");

    // The address goes out as a list before "status"; the player keeps it though the reply
    // has none.
    calls->heard.clear();
    // The reply leaves out the e-mail on purpose. An address found on the player afterwards can
    // then only have come from the update itself.
    peer.On("updateUserProfile", [](const ActionPeer::Request&) {
        return Json{{"status", "busy"}};
    });
    core.UpdatePlayerProfile(Dict(R"({"status":"busy","emails":"a@b.cd"})"), nullptr, nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    const Json sent = peer.Requests().back().data;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.begin().key(), "emails");
    // The braces build a JSON array with one element, not a string, so a single address given as
    // text must have become a list.
    EXPECT_EQ(sent["emails"], (Json{"a@b.cd"}));
    // The player holds the library's own value type, so it is written out as JSON and parsed again
    // to compare by content.
    EXPECT_EQ(Json::parse(CirrantJSON::Write(*core.Player()->UserData()->objectWithKey("emails"))),
              (Json{"a@b.cd"}));
    EXPECT_EQ(UserInfo("status"), "busy");
}

// A fetched profile may change the player only if it belongs to whoever is signed in when it
// arrives. The callback reports the profile in either case.
TEST_F(CirrantProfileCallsTest, AnotherUsersProfileLeavesThePlayerAlone) {
    const std::string before = PlayerJson();
    core.RetrieveUserProfile("u-bob", nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveUserProfile ok [bobby01]"}));
    EXPECT_EQ(PlayerJson(), before);

    // The player's own profile, arriving after another player signed in, is not merged.
    calls->heard.clear();
    // This reply is held back until the backend is released, which leaves room to change players
    // while the request is under way.
    peer.Fault("retrieveUserProfile", 1,
               LoopbackBackend::Reply::Stall(R"({"data":{"tag":"alice01","status":"late"}})"));
    core.RetrieveUserProfile("", nullptr);
    // The first request was for u-bob, so a count of two means this one has reached the peer.
    // Signing in Bob earlier would send the request under his account and test nothing.
    ASSERT_TRUE(pump.RunUntil([&] { return peer.Requests().size() == 2; }, 3000, 30.0));
    SignedIn(kBob);
    // Taken after the change of player and before the release, so any difference later comes from
    // the late reply.
    const std::string bob = PlayerJson();
    backend.Release();
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveUserProfile ok [alice01]"}));
    EXPECT_EQ(PlayerJson(), bob);
}

// Pages are fetched one after another until the claimed count is reached or a page brings nothing
// new, and the callback is heard once, at the end. The first request has no range. Each later one
// asks from the number gathered so far up to the claimed count, so 250 friends in pages of 100
// give [100,250] and then [200,250].
TEST_F(CirrantProfileCallsTest, TheFriendListArrivesInPagesAndOnce) {
    struct Case {
        const char* name;
        size_t friends;
        // Replace the peer's answer: count it claims, or 0 for the table.
        int claimed;
        std::vector<std::string> ranges;  // "range" of each request, "" for none
        const char* heard;
    };
    // In the last case the server claims 500 but has 120. The pages bring 100, then 20, then none
    // for [120,500]; that empty page has to end the fetching, or the calls would go on without
    // end.
    const Case cases[] = {
        {"250 in three pages",
         250,
         0,
         {"", "[100,250]", "[200,250]"},
         "OnUpdateFriendList ok [250]"},
        {"none", 0, 0, {""}, "OnUpdateFriendList ok [0]"},
        {"a count the server never reaches",
         120,
         500,
         {"", "[100,500]", "[120,500]"},
         "OnUpdateFriendList ok [120]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        const size_t before = peer.Requests().size();
        peer.SetFriends(Friends(c.friends));
        if (c.claimed > 0) {
            const std::vector<Json> all = Friends(c.friends);
            const int claimed = c.claimed;
            peer.On("retrieveFriendsList", [all, claimed](const ActionPeer::Request& r) {
                // A request without a range is the first page and starts at 0.
                size_t start = r.data.contains("range") ? r.data["range"][0].get<size_t>() : 0;
                Json page = Json::array();
                // Stops at 100 entries or at the end of the list, so a start of 120 with 120
                // friends gives an empty page.
                for (size_t i = start; i < all.size() && i < start + 100; ++i)
                    page.push_back(all[i]);
                return Json{{"friendsCount", claimed}, {"friends", page}};
            });
        }
        core.UpdateFriendsList(-1, -1, "", "", nullptr);
        ASSERT_TRUE(RunUntilHeard(1));
        // Leaves time for a page too many or a second callback, which the checks below would show.
        pump.RunFrames(10);
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
        const auto requests = peer.Requests();
        ASSERT_EQ(requests.size() - before, c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const Json& data = requests[before + i].data;
            EXPECT_EQ(data.contains("range") ? data["range"].dump() : "", c.ranges[i]);
        }
        EXPECT_EQ(core.Player()->Friends().size() >= c.friends, true);
        EXPECT_TRUE(core.Player()->HasFriend() == (c.friends > 0));
    }
}

// A failure part way through is reported as a failure, yet with the count of friends already
// received, and those friends reach the player.
TEST_F(CirrantProfileCallsTest, AFailedPageKeepsTheFriendsGatheredSoFar) {
    std::vector<Json> first = Friends(100);
    // Claiming 150 while sending 100 is what makes the module ask for a second page.
    const Json page{{"data", {{"friendsCount", 150}, {"friends", first}}}};
    // The two faults are used up in the order they are set: the first request gets the good page,
    // the second a body that is not JSON.
    peer.Fault("retrieveFriendsList", 1, LoopbackBackend::Reply::Send(200, page.dump()));
    peer.Fault("retrieveFriendsList", 1, ActionPeer::Field::NotJson);
    core.UpdateFriendsList(-1, -1, "desc", "score", nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    pump.RunFrames(10);
    EXPECT_EQ(calls->heard, (Heard{"OnUpdateFriendList fail -1 <html>busy</html> [100]"}));
    EXPECT_EQ(peer.Requests().size(), 2u);
    // The sort settings are remembered for the next page.
    EXPECT_EQ(peer.Requests().at(1).data["sort"], (Json{{"field", "score"}, {"mode", "desc"}}));
    EXPECT_EQ(core.Player()->Friends().at(99)->UserTag(), "friend99");
}

// Hands the module a finished reply directly, without the peer, so the test controls the exact
// enciphered body. The same encryption object is installed for the library and used here to
// encipher, which gives both sides one key.
TEST_F(CirrantProfileCallsTest, AnEncipheredFriendPageIsDeciphered) {
    CirrantInternalProperties::SecureCommunication(true);
    auto encryption = std::make_shared<CirrantEncryption>("rc4-128");
    encryption->SetEncryptionKey(CirrantEncryption::Bytes(32, 0x5A));
    CirrantInternal::Encryption(encryption);
    auto module = std::make_shared<CirrantRetrieveFriendsModule>();
    // The plain text is a whole reply with a "data" part of its own, not just the list of friends.
    const std::string plain =
        Json{{"data",
              {{"friendsCount", 2}, {"friends", {{{"tag", "ann001"}}, {{"tag", "ben001"}}}}}}}
            .dump();
    auto cipher = encryption->Encrypt(std::string_view(plain));
    ASSERT_TRUE(cipher);
    // The outer reply carries that text enciphered and in Base64 as "value". The module must undo
    // both steps and parse the result as a reply again.
    const std::string reply = Json{{"data", {{"value", Base64::Encode(*cipher)}}}}.dump();
    module->Web_Callback(ZCWebQueue::ZCWebQueueState::Finished, nullptr,
                         std::make_shared<CirrantContext>(), std::make_shared<CirrantValue>(reply));
    EXPECT_EQ(calls->heard, (Heard{"OnUpdateFriendList ok [2]"}));
    EXPECT_EQ(core.Player()->Friends().at(1)->UserTag(), "ben001");
    // The installed encryption is shared by the whole library, so it is removed before another
    // test can pick it up.
    encryption->SetEncryptionKey(std::nullopt);
    CirrantInternal::Encryption(nullptr);
}

// Only the login is called here. The profile and friend-list requests must follow from its
// success.
TEST_F(CirrantProfileCallsTest, ASuccessfulLoginFetchesTheProfileAndTheFriendList) {
    peer.SetFriends(Friends(3));
    CirrantPlayer::ValidCredentials = true;
    core.Login(std::string("alice01"), std::string("secret1"), std::nullopt,
               CirrantLoginType::Cirrant, nullptr);
    ASSERT_TRUE(RunUntilHeard(3));
    pump.RunFrames(10);
    EXPECT_EQ(peer.Names(), (std::vector<std::string>{"loginUser", "retrieveUserProfile",
                                                      "retrieveFriendsList"}));
    // Unlike the five separate calls in the golden test, these answers are compared unsorted: the
    // authorisation must be heard first, then the profile, then the list.
    EXPECT_EQ(calls->heard, (Heard{"OnAuthorize ok", "OnRetrieveUserProfile ok [alice01]",
                                   "OnUpdateFriendList ok [3]"}));
}

}  // namespace
}  // namespace town::test
