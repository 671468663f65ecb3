// The peer's answers from the shipped tables: the game's modules, the friends, search, messages
// and invitation-code actions, and the error for an action nobody tabled.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/peer/ActionPeer.h"
#include "app/peer/LoopbackBackend.h"

namespace town::test {

namespace {

using peer::ActionPeer;
using peer::LoopbackBackend;
using Json = ActionPeer::Json;

// One request and the reply it must get. A row can rest on rows far above it, so moving, adding or
// removing one can change what later rows should expect. The friends list shows it: u-neighbour
// comes from the tables, the friendship by id adds u-baker, the list then counts 2, and the two
// removals bring it to 0. In the same way, the last message query is empty only because m-1 was
// marked read before it.
struct Step {
    // Goes into the failure trace. All rows run inside one test, so this text is what tells them
    // apart.
    const char* what;
    // The action's name selects the answer, except for customQuery and customQuery2, where
    // queryService inside the data names the game module. The rows also cover looser input:
    // eventDid arrives once as the text "5001" and otherwise as a number, and
    // retrieveUnreadMessages comes with no data member. The profile request leaves out authToken
    // on purpose and must get error 401.
    const char* message;   // the "data" field as the client sends it
    // A success has its result under "data", along with a serverTime that is the same in every
    // row; a refusal has error_message at the top level and no serverTime. The gift rows follow
    // from the numbers: setting the value to 40 unlocks the individual gifts that need 30, while a
    // community value of 90 leaves those that need 100 and 300 locked. Buying gift 30 marks it
    // acquired but still not unlocked, and the reset clears the acquired marks while the value
    // stays 40.
    const char* reply;     // the reply body expected, as JSON
    // Set on the last two rows only. Their replies carry an error_message without an error_code,
    // and for a customQuery the message names the module, getEventValue, not customQuery itself.
    bool unknown = false;  // the reporter hears of it
};

// One peer over the shipped tables takes the steps in order: later steps see what earlier ones
// changed (event values, friends, read messages).
// clang-format off
const Step kSteps[] = {
    {"the calendar of today",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"retrieveDailyBonusCalendar","queryParameters":{}}})",
     R"({"data":{"days":[{"day":1,"did":3,"value":50},{"day":2,"did":3,"value":100},{"day":3,"did":3,"value":150},{"day":4,"did":3,"value":200},{"day":5,"did":3,"value":250},{"day":6,"did":2,"value":5}],"currentDay":2,"alreadyCollected":false,"serverTime":{"timestamp":1700000000}}})"},
    {"the calendar of another day",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"retrieveDailyBonusCalendar","queryParameters":{"__day__":4}}})",
     R"({"data":{"days":[{"day":1,"did":3,"value":50},{"day":2,"did":3,"value":100},{"day":3,"did":3,"value":150},{"day":4,"did":3,"value":200},{"day":5,"did":3,"value":250},{"day":6,"did":2,"value":5}],"currentDay":4,"alreadyCollected":false,"serverTime":{"timestamp":1700000000}}})"},
    {"an event value unlocks the gifts it reaches",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"setEventValue","queryParameters":{"eventDid":5001,"value":40}}})",
     R"({"data":{"value":40,"communityValue":90,"communityGifts":[{"giftDid":41,"valueNeeded":100,"unlocked":false,"acquired":false},{"giftDid":30,"valueNeeded":300,"unlocked":false,"acquired":false}],"individualGifts":[{"giftDid":40,"valueNeeded":30,"unlocked":true,"acquired":false},{"giftDid":1001,"valueNeeded":30,"unlocked":true,"acquired":false}],"serverTime":{"timestamp":1700000000}}})"},
    {"an unlocked gift is acquired",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"acquireEventGift","queryParameters":{"eventDid":"5001","giftDid":40}}})",
     R"({"data":{"value":40,"communityValue":90,"communityGifts":[{"giftDid":41,"valueNeeded":100,"unlocked":false,"acquired":false},{"giftDid":30,"valueNeeded":300,"unlocked":false,"acquired":false}],"individualGifts":[{"giftDid":40,"valueNeeded":30,"unlocked":true,"acquired":true},{"giftDid":1001,"valueNeeded":30,"unlocked":true,"acquired":false}],"serverTime":{"timestamp":1700000000}}})"},
    {"a locked gift is refused",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"acquireEventGift","queryParameters":{"eventDid":5001,"giftDid":30}}})",
     R"({"error_message":"Gift 30 is locked","error_code":400})"},
    {"a bought gift is acquired locked or not",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"acquireEventGift","queryParameters":{"eventDid":5001,"giftDid":30,"purchased":1}}})",
     R"({"data":{"value":40,"communityValue":90,"communityGifts":[{"giftDid":41,"valueNeeded":100,"unlocked":false,"acquired":false},{"giftDid":30,"valueNeeded":300,"unlocked":false,"acquired":true}],"individualGifts":[{"giftDid":40,"valueNeeded":30,"unlocked":true,"acquired":true},{"giftDid":1001,"valueNeeded":30,"unlocked":true,"acquired":false}],"serverTime":{"timestamp":1700000000}}})"},
    {"the gifts are reset",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"resetEventGifts","queryParameters":{"eventDid":5001}}})",
     R"({"data":{"value":40,"communityValue":90,"communityGifts":[{"giftDid":41,"valueNeeded":100,"unlocked":false,"acquired":false},{"giftDid":30,"valueNeeded":300,"unlocked":false,"acquired":false}],"individualGifts":[{"giftDid":40,"valueNeeded":30,"unlocked":true,"acquired":false},{"giftDid":1001,"valueNeeded":30,"unlocked":true,"acquired":false}],"serverTime":{"timestamp":1700000000}}})"},
    {"an event nobody defined",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"setEventValue","queryParameters":{"eventDid":9999,"value":1}}})",
     R"({"error_message":"Event 9999 is not defined","error_code":404})"},
    {"an account move",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"moveAccount","queryParameters":{"target":{"deviceId":"dev-2"}}}})",
     R"({"data":{"moved":true,"serverTime":{"timestamp":1700000000}}})"},
    {"a friend's session",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"retrieveSessionFromUser","queryParameters":{}}})",
     R"({"data":{"gameSessionId":"gs-neighbour","serverTime":{"timestamp":1700000000}}})"},
    {"a resident fed",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"addFoodToCharacter","queryParameters":{"value":5,"characterDid":300}}})",
     R"({"data":{"fed":true,"serverTime":{"timestamp":1700000000}}})"},
    {"an unlisted reward signature is not valid",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"validateRewardSignature","queryParameters":{"platform":"googleplay","signatureData":{"s":"x"}}}})",
     R"({"data":{"valid":false,"serverTime":{"timestamp":1700000000}}})"},
    {"a listed valid reward signature",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"validateRewardSignature","queryParameters":{"platform":"googleplay","signatureData":{"signature":"demo-reward-valid"}}}})",
     R"({"data":{"valid":true,"serverTime":{"timestamp":1700000000}}})"},
    {"a listed forged reward signature",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"validateRewardSignature","queryParameters":{"platform":"googleplay","signatureData":{"signature":"demo-reward-forged"}}}})",
     R"({"data":{"valid":false,"serverTime":{"timestamp":1700000000}}})"},
    {"a known old id migrates",
     R"({"action":{"gameId":"G1","name":"customQuery2"},"data":{"queryService":"finalizeMigration","queryParameters":{"playerId":"old-device-0001","accountType":"device"}}})",
     R"({"data":{"found":true,"qvrUserId":"qvr-0001","tag":"Settler01","serverTime":{"timestamp":1700000000}}})"},
    {"an unknown old id is not found",
     R"({"action":{"gameId":"G1","name":"customQuery2"},"data":{"queryService":"finalizeMigration","queryParameters":{"playerId":"never-seen","accountType":"device"}}})",
     R"({"data":{"found":false,"serverTime":{"timestamp":1700000000}}})"},
    {"credentials added",
     R"({"action":{"authToken":"tok-p","name":"addCredentialsToUser"},"data":{"identifiers":[{"facebookId":"fb-9"}]}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"a search by user name",
     R"({"action":{"authToken":"tok-p","name":"searchUsers"},"data":{"type":"tag","value":"Baker02"}})",
     R"({"data":{"users":[{"userId":"u-baker","tag":"Baker02","email":"baker@town.test"}],"serverTime":{"timestamp":1700000000}}})"},
    {"a search by ids finds the directory and the peer's own accounts",
     R"({"action":{"authToken":"tok-p","name":"searchUsers"},"data":{"type":"userIds","value":["u-neighbour","u-p"]}})",
     R"({"data":{"users":[{"userId":"u-neighbour","tag":"Neighbour01","email":"neighbour@town.test","facebookId":"fb-1001"},{"userId":"u-p","tag":"Player01"}],"serverTime":{"timestamp":1700000000}}})"},
    {"a friendship by id",
     R"({"action":{"authToken":"tok-p","name":"requestFriendship"},"data":{"userId":"u-baker"}})",
     R"({"data":{"friend":{"userId":"u-baker","tag":"Baker02","email":"baker@town.test","isFriend":"true"},"serverTime":{"timestamp":1700000000}}})"},
    {"a friendship with nobody",
     R"({"action":{"authToken":"tok-p","name":"requestFriendshipWithTag"},"data":{"tag":"Nobody"}})",
     R"({"error_message":"User Not Found","error_code":404})"},
    {"the friends, the tabled one and the new one",
     R"({"action":{"authToken":"tok-p","name":"retrieveFriendsList"},"data":{}})",
     R"({"data":{"friendsCount":2,"friends":[{"userId":"u-neighbour","tag":"Neighbour01","email":"neighbour@town.test","facebookId":"fb-1001","isFriend":"true"},{"userId":"u-baker","tag":"Baker02","email":"baker@town.test","isFriend":"true"}],"serverTime":{"timestamp":1700000000}}})"},
    {"a friendship removed by id",
     R"({"action":{"authToken":"tok-p","name":"removeFriendship"},"data":{"userId":"u-neighbour"}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"a friendship removed by user name",
     R"({"action":{"authToken":"tok-p","name":"removeFriendshipWithTag"},"data":{"tag":"Baker02"}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"no friends left",
     R"({"action":{"authToken":"tok-p","name":"retrieveFriendsList"},"data":{}})",
     R"({"data":{"friendsCount":0,"friends":[],"serverTime":{"timestamp":1700000000}}})"},
    {"the unread messages",
     R"({"action":{"authToken":"tok-p","name":"retrieveUnreadMessages"}})",
     R"({"data":{"messages":[{"header":{"messageId":"m-1","fromUserId":"u-neighbour","category":"gift","sentDate":1700000000},"body":"A gift for your town"}],"serverTime":{"timestamp":1700000000}}})"},
    {"a message sent",
     R"({"action":{"authToken":"tok-p","name":"sendMessage"},"data":{"to":[{"tag":"Baker02"}],"category":"gift","body":"hi"}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"a message marked read",
     R"({"action":{"authToken":"tok-p","name":"markMessagesAsRead"},"data":{"messageIds":["m-1"]}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"no unread message left",
     R"({"action":{"authToken":"tok-p","name":"retrieveUnreadMessages"}})",
     R"({"data":{"messages":[],"serverTime":{"timestamp":1700000000}}})"},
    {"an invitation code names its owner",
     R"({"action":{"authToken":"tok-p","name":"applyInvitationCode"},"data":{"invitationCode":"WXYZ-5678"}})",
     R"({"data":{"profile":{"userId":"u-baker","tag":"Baker02"},"serverTime":{"timestamp":1700000000}}})"},
    {"an invitation code nobody has",
     R"({"action":{"authToken":"tok-p","name":"applyInvitationCode"},"data":{"invitationCode":"NOPE-0000"}})",
     R"({"error_message":"Invalid Invitation Code","error_code":404})"},
    {"a profile asked for without a token",
     R"({"action":{"name":"retrieveUserProfile"},"data":{}})",
     R"({"error_message":"Invalid Auth Token","error_code":401})"},
    {"a stat batch",
     R"({"action":{"authToken":"tok-p","name":"saveStat"},"data":{"entries":[{"key":"purchase_complete","value":{}}]}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"an anonymous stat batch",
     R"({"action":{"gameId":"G1","name":"saveAnonymousStat"},"data":{"entries":[{"key":"anonymous_start"}]}})",
     R"({"data":{"serverTime":{"timestamp":1700000000}}})"},
    {"a fired event starts no events",
     R"({"action":{"authToken":"tok-p","name":"fireEvent"},"data":{"event":"ResumeGame"}})",
     R"({"data":{"events":[],"serverTime":{"timestamp":1700000000}}})"},
    {"the demo's premium bundles",
     R"({"action":{"authToken":"tok-p","name":"retrieveIapProducts"},"data":{}})",
     R"({"data":{"products":[{"productId":"town.premium.pouch","displayName":"Pouch of Gems","amount":50,"resourceType":"2","usdPrice":5},{"productId":"town.premium.chest","displayName":"Chest of Gems","amount":250,"resourceType":"2","usdPrice":20}],"serverTime":{"timestamp":1700000000}}})"},
    {"an action nobody tabled",
     R"({"action":{"authToken":"tok-p","name":"plantTrees"},"data":{"n":1}})",
     R"({"error_message":"Unknown action plantTrees"})", true},
    {"a game module nobody tabled",
     R"({"action":{"authToken":"tok-p","name":"customQuery"},"data":{"queryService":"getEventValue","queryParameters":{"eventDid":5001}}})",
     R"({"error_message":"Unknown action getEventValue"})", true},
};
// clang-format on

}  // namespace

// Hands each request straight to the peer's Answer, with no HTTP client in between, and compares
// the reply body. The expected bodies repeat values from the tables under content/Peer, such as
// gift thresholds, calendar rewards and bundle prices, so a change to those tables needs the
// matching change in the rows above.
TEST(ActionPeerTablesTest, AnswersEachActionFromTheShippedTables) {
    // Declared before the peer that is built on it, so it is destroyed after the peer.
    LoopbackBackend backend;
    // Made once, outside the loop, because the rows build on the state it gathers. A new peer for
    // each row would lose the event value of 40, the added friend and the read message.
    ActionPeer peer(backend);
    // The path starts at the source directory, so the test does not depend on where it is run
    // from. Without the tables every later mismatch would be noise, so a failed load ends the
    // test.
    ASSERT_TRUE(peer.LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer"));
    // The rows rely on this account: tok-p is the authToken they send, and the search by ids
    // expects u-p back with the tag Player01. That result has no email or facebookId, unlike the
    // neighbour's, which comes from the directory. The account has to be in place before the first
    // row runs.
    peer.AddAccount({"Player01", "pw", "u-p", "tok-p", "dev-1"});
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.what);
        // Made anew for each row, so no field of an earlier request is left in it. Only the "data"
        // field is filled in, and everything else keeps its default.
        LoopbackBackend::Received received;
        received.fields.emplace_back("data", step.message);
        // Declared outside the branches because the failure macro runs its statement in a scope of
        // its own; a reply declared in there would be gone before the checks below.
        std::optional<LoopbackBackend::Reply> reply;
        // The peer reports an unknown action as a test failure, which would fail this test too.
        // The macro catches it, and itself fails unless the call gives exactly one non-fatal
        // failure whose message contains "unknown action". It catches failures from this thread
        // only, which is enough as Answer is called directly. The other rows run without it, so an
        // unexpected report from them fails the test.
        if (step.unknown)
            EXPECT_NONFATAL_FAILURE(reply = peer.Answer(received), "unknown action");
        else
            reply = peer.Answer(received);
        // An empty optional means the peer gave no answer. It must not be dereferenced, and since
        // later rows build on earlier ones, the test ends here instead of going on to the next
        // row.
        ASSERT_TRUE(reply);
        // Refusals come with HTTP status 200 as well: the 400, 401 and 404 of the rows above are
        // error_code values inside the body, not the status of the reply.
        EXPECT_EQ(reply->status, 200);
        // Both sides are parsed so that spacing does not count. The order of array elements does,
        // so friends, gifts and products must come in the order listed. Types count too: isFriend
        // is the text "true", while unlocked and acquired are real Booleans. The whole body is
        // compared, so an extra member in a reply fails the row just as a missing one does.
        EXPECT_EQ(Json::parse(reply->body), Json::parse(step.reply));
    }
}

}  // namespace town::test
