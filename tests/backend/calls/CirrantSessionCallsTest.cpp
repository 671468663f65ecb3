// Game sessions and custom queries against the action peer: request texts, the persistent
// save's session id and profile push, player switches, log dumps and custom-query replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantCustomQueryModule.h"
#include "backend/calls/CirrantSession.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/LogDumpSender.h"
#include "foundation/Base64.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;
namespace {

using Heard = std::vector<std::string>;
using Session = CirrantSession::SessionType;

// The tests read these fields back: "u-alice" is the key of the profile the peer stores, and
// "tok-alice" is the authToken written by hand into one of the golden requests.
const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};
const ActionPeer::Account kBob{"bobby01", "secret2", "u-bob", "tok-bob", "dev-bob"};

// A game-side query: the service "townStats".
class TownStatsQuery : public CirrantCustomQueryModule {
  public:
    // This name ties the parts together: the core finds the module by it in
    // CallModule("townStats"), and the delegate's "OnComponentFinished townStats" entries carry
    // it.
    std::string CustomCirrantModuleName() override { return "townStats"; }
    bool ShouldEncryptCall() override { return encrypt; }
    // Fails while the request is being enciphered (its second use).
    std::string QueryActionName() override {
        // The && skips the count while the flag is off, so calls made before the flag is set leave
        // uses at 0. Once it is set, the first look-up returns the name and the second throws.
        if (throwOnEncipher && ++uses > 1) throw InvalidOperationException("cipher broke");
        return CirrantCustomQueryModule::QueryActionName();
    }
    bool encrypt = false;
    bool throwOnEncipher = false;
    int uses = 0;
};

// Finds the text anywhere inside a captured line. It is also used to show that a text is absent,
// which proves something only if the LogCapture was made before the call under test.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

class CirrantSessionCallsTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        CirrantDebug::EnableLogToConsole(true);
        SignedIn(kAlice);
        core.RegisterModule(query);
        // Echoes the parameters so that a test can see what the peer received. The extra authToken
        // is bait: the log test looks for "leaked" to learn whether a reply's secret was written
        // out.
        peer.On("customQuery", [](const ActionPeer::Request& r) {
            return ActionPeer::Json{{"echo", r.data["queryParameters"]}, {"authToken", "leaked"}};
        });
    }
    // Tells three states apart: "(no public)" when the player has no public dictionary, "(none)"
    // when the dictionary lacks the key, and otherwise the id as text, which is empty if the value
    // has no text form.
    std::string PublicSessionId() const {
        auto pub = core.Player()->PublicData();
        if (!pub) return "(no public)";
        return pub->containsKey("gameSessionId")
                   ? CirrantValue::ToText(pub->cirrantValue("gameSessionId")).value_or("")
                   : "(none)";
    }
    // The fixture shares this pointer with the core, so a test can switch encrypt or
    // throwOnEncipher on after SetUp has registered the module.
    std::shared_ptr<TownStatsQuery> query = std::make_shared<TownStatsQuery>();
};

// The order of the calls matters here, because each golden is picked by its position among the
// requests of the same action.
TEST_F(CirrantSessionCallsTest, RequestTextsMatchTheGoldens) {
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":{"level":3}})"),
                         nullptr);
    core.SendSessionData(Dict(R"({"crash":"x"})"), nullptr);
    // Both an id and a label in the call data: only the id goes out.
    auto both = Dict(R"({"custom":{"a":1},"sessionType":"one-way","label":"game",)"
                     R"("gameSessionId":"gs-7","authToken":"tok-alice"})");
    // Goes through CallModule with a ready dictionary, since the call data must hold an id and a
    // label at the same time.
    core.CallModule("saveGameSession", both, nullptr);
    core.RequestSessionData("game", 0, nullptr);
    auto identifiers = std::make_shared<CirrantArray<CirrantObjectBase>>();
    identifiers->addObject(Dict(R"({"label":"game","datetime":1700000123})"));
    core.RequestSessionData(identifiers, Dict(R"({"field":"datetime","mode":"desc"})"), nullptr);
    // The quote inside "t\"1" puts string escaping into the golden.
    core.CallModule("townStats", Dict(R"({"authToken":"x","gameId":"G1","town":"t\"1"})"), nullptr);
    // Six calls give seven callbacks: the persistent game save is followed by a profile push that
    // reports on its own.
    ASSERT_TRUE(RunUntilHeard(7));

    struct Golden {
        const char* action;
        // Counts only the requests of this action, from 0. The retrieve by label is therefore
        // index 0 although three saves went out before it.
        size_t index;
        const char* file;
    };
    const Golden goldens[] = {
        {"saveGameSession", 0, "saveGameSession_game"},
        {"saveGameSession", 1, "saveGameSession_oneWay"},
        {"saveGameSession", 2, "saveGameSession_idBesideLabel"},
        {"retrieveGameSession", 0, "retrieveGameSession_label"},
        {"retrieveGameSession", 1, "retrieveGameSession_sorted"},
        {"customQuery", 0, "customQuery"},
    };
    for (const Golden& g : goldens) {
        SCOPED_TRACE(g.file);
        std::vector<std::string> texts = peer.Texts(g.action);
        // Stops the test before the next line indexes past the end when a request is missing.
        ASSERT_GT(texts.size(), g.index);
        ExpectGolden(g.file, texts[g.index]);
    }
}

TEST_F(CirrantSessionCallsTest, RetrieveRequestsShowLabelTimeAndSortAsGiven) {
    struct Case {
        const char* name;
        int64_t timestamp;
        bool sorted;
        const char* expected;  // what follows "\"data\":{"
    };
    // Only a time above zero is sent: 42 appears as "datetime", while 0 and -5 both give the bare
    // label. The sorted case ends at "identifiers" because it checks just that the sort is written
    // before them.
    const Case cases[] = {
        {"no time", 0, false, "\n\"identifiers\":[\n{\n\"label\" : \"game\"\n}\n],"},
        {"negative time", -5, false, "\n\"identifiers\":[\n{\n\"label\" : \"game\"\n}\n],"},
        {"positive time", 42, false,
         "\n\"identifiers\":[\n{\n\"label\" : \"game\",\n\"datetime\" : 42\n}\n],"},
        {"sorted", 0, true, "\n\"sort\":{\n\"mode\" : \"asc\"\n},\n\"identifiers\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        // The peer keeps its requests from case to case, so the count taken before the call is the
        // index of the request this case sends.
        const size_t before = peer.Requests().size();
        if (c.sorted) {
            auto ids = std::make_shared<CirrantArray<CirrantObjectBase>>();
            ids->addObject(Dict(R"({"label":"game"})"));
            core.RequestSessionData(ids, Dict(R"({"mode":"asc"})"), nullptr);
        } else {
            core.RequestSessionData("game", c.timestamp, nullptr);
        }
        ASSERT_TRUE(RunUntilHeard(1));
        const std::string text = peer.Requests()[before].text;
        const size_t at = text.find("\"data\":{");
        ASSERT_NE(at, std::string::npos);
        // The 8 is the length of "data":{ with its quotes, so the comparison starts right behind
        // the brace. Only as many characters as the case expects are compared; whatever follows in
        // the request is left open.
        EXPECT_EQ(text.substr(at + 8, std::string(c.expected).size()), c.expected) << text;
    }
}

TEST_F(CirrantSessionCallsTest, AGameSaveRecordsItsSessionIdAndPushesTheProfile) {
    auto context = std::make_shared<CirrantContext>("save");
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":1})"), context);
    // The save and the profile push report separately, and the push comes second because it
    // carries the id that the save's reply brought.
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_EQ(calls->heard, (Heard{"OnSavingSessionData ok", "OnUpdatingUserProfile ok"}));
    EXPECT_EQ(peer.Names(), (std::vector<std::string>{"saveGameSession", "updateUserProfile"}));
    // The same id is checked in three places: the local player here, the peer's session list and
    // the peer's stored profile. The last shows that the id was recorded before the push was
    // built.
    EXPECT_EQ(PublicSessionId(), "gs-1");
    EXPECT_EQ(peer.Sessions().at(0)["label"], "game");
    EXPECT_EQ(peer.Profile("u-alice")["custom"]["public"]["gameSessionId"], "gs-1");

    // A reply without an id keeps the earlier one and still pushes the profile.
    calls->heard.clear();
    peer.On("saveGameSession", [](const ActionPeer::Request&) { return ActionPeer::Json{}; });
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":2})"), context);
    ASSERT_TRUE(RunUntilHeard(2));
    EXPECT_EQ(PublicSessionId(), "gs-1");
    // Names are not cleared between the two saves, so the last entry is what shows a second push;
    // without it the last name would be "saveGameSession".
    EXPECT_EQ(peer.Names().back(), "updateUserProfile");
}

TEST_F(CirrantSessionCallsTest, AReplyWithoutAnIdStillCreatesTheMissingDictionaries) {
    peer.On("saveGameSession", [](const ActionPeer::Request&) { return ActionPeer::Json{}; });
    // The starting point must be a player without custom data. Otherwise the public dictionary
    // found below could have been there before the save.
    ASSERT_EQ(core.Player()->CustomData(), nullptr);
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":1})"), nullptr);
    ASSERT_TRUE(RunUntilHeard(2));
    ASSERT_NE(core.Player()->PublicData(), nullptr);
    // The answer "(none)", not "(no public)", means that the dictionary exists and no empty id was
    // put into it.
    EXPECT_EQ(PublicSessionId(), "(none)");
    EXPECT_EQ(peer.Names().back(), "updateUserProfile");
}

// Three saves are under way together, with the game save in the middle. The peer numbers sessions
// as they arrive, so the one-way saves get gs-1 and gs-3, and the player must end up with gs-2.
TEST_F(CirrantSessionCallsTest, AOneWaySaveBesideAGameSaveNeverTakesItsMark) {
    core.SendSessionData(Dict(R"({"crash":"x"})"), nullptr);
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":1})"), nullptr);
    core.SendSessionData(Dict(R"({"crash":"y"})"), nullptr);
    // Three replies to saves plus one profile push make four.
    ASSERT_TRUE(RunUntilHeard(4));
    // The extra frames give an unwanted second push time to show up before the pushes are counted.
    pump.RunFrames(20);
    const auto names = peer.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "updateUserProfile"), 1);
    EXPECT_EQ(PublicSessionId(), "gs-2");
    EXPECT_EQ(peer.Sessions().at(0)["sessionType"], "one-way");
    EXPECT_EQ(peer.Sessions().at(0)["label"], "");
}

TEST_F(CirrantSessionCallsTest, APlayerSwitchFailsTheSave) {
    // Before sending: the queue refuses the call.
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":1})"), nullptr);
    // The switch follows the call directly, with no wait for the send, so the save made for Alice
    // meets Bob when the queue verifies it.
    SignedIn(kBob);
    ASSERT_TRUE(RunUntilHeard(1));
    pump.RunFrames(10);
    // A single entry also means that no profile push was tried after the refusal.
    EXPECT_EQ(calls->heard, (Heard{"OnSavingSessionData fail -10 Failed Call Verification."}));
    EXPECT_TRUE(peer.Requests().empty());

    // In flight: the reply is a failure without an error, and the new player keeps his data.
    calls->heard.clear();
    // The stalled reply is held back until backend.Release(), which leaves a window to change the
    // player between request and reply. Its id gs-9 would be easy to spot if it reached the wrong
    // player.
    peer.Fault("saveGameSession", 1,
               LoopbackBackend::Reply::Stall(R"({"data":{"gameSessionId":"gs-9"}})"));
    core.SendSessionData("game", Session::PersistantOneWay, Dict(R"({"town":1})"), nullptr);
    // The first half sent nothing, so the first request to appear is this save. Switching players
    // earlier would only repeat the refusal in the queue.
    ASSERT_TRUE(pump.RunUntil([&] { return !peer.Requests().empty(); }, 3000, 30.0));
    SignedIn(kAlice);
    // Taken after the switch and before the reply is let go, so that any difference found later
    // comes from the reply.
    const std::string alice = PlayerJson();
    backend.Release();
    ASSERT_TRUE(RunUntilHeard(1));
    pump.RunFrames(10);
    // Here there is no code or message after "fail", unlike the -10 of the queue's refusal, yet
    // the delegate still receives a dictionary.
    EXPECT_EQ(calls->heard, (Heard{"OnSavingSessionData fail"}));
    ASSERT_NE(calls->lastData, nullptr);
    EXPECT_EQ(PublicSessionId(), "(no public)");
    // The reply belonged to the player before: nothing of it reaches the one signed in now.
    EXPECT_EQ(PlayerJson(), alice);
    // The peer did handle the save, but no updateUserProfile follows it for the new player.
    EXPECT_EQ(peer.Names(), (std::vector<std::string>{"saveGameSession"}));
}

TEST_F(CirrantSessionCallsTest, SessionRepliesYieldTheCustomEntries) {
    struct Case {
        const char* name;
        ActionPeer::Json reply;
        const char* heard;
        const char* first;  // the first session's JSON, or "" for none
    };
    // A session without "custom" is left out, so three sessions yield two entries. A top-level
    // "custom" replaces the sessions altogether, whether it is one dictionary, counted as 1, or a
    // list. With neither, the delegate gets a null list, heard as "[null]", not an empty one.
    const Case cases[] = {
        {"sessions, one without custom",
         {{"sessions", {{{"custom", {{"a", 1}}}}, {{"label", "x"}}, {{"custom", {{"b", 2}}}}}}},
         "OnRequestingSessionData ok [2]",
         R"({"a":1})"},
        {"a top-level custom wins",
         {{"sessions", {{{"custom", {{"a", 1}}}}}}, {"custom", {{"c", 3}}}},
         "OnRequestingSessionData ok [1]",
         R"({"c":3})"},
        {"a custom list is the list",
         {{"custom", {{{"d", 4}}, {{"e", 5}}}}},
         "OnRequestingSessionData ok [2]",
         R"({"d":4})"},
        {"neither", ActionPeer::Json::object(), "OnRequestingSessionData ok [null]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        peer.Table("retrieveGameSession", c.reply);
        // Reading sessions must leave the player as he was; the snapshot is compared once the
        // reply has been handled.
        const std::string before = PlayerJson();
        core.RequestSessionData("game", 0, nullptr);
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
        // An empty expectation marks the case whose list is null, so the list is not touched
        // there.
        if (*c.first) {
            // Both sides are parsed before comparing, because the writer puts line breaks and
            // spaces into its JSON.
            EXPECT_EQ(
                ActionPeer::Json::parse(CirrantJSON::Write(*calls->lastList->objectAtIndex(0))),
                ActionPeer::Json::parse(c.first));
        }
        EXPECT_EQ(PlayerJson(), before);
    }
}

TEST_F(CirrantSessionCallsTest, SignedOutCallsAndMissingDataAreRefusedUnsent) {
    // Alice is still signed in here, so this refusal comes from the missing data alone, though it
    // is reported with the same -2 as a missing sign-in.
    core.SendSessionData(nullptr, nullptr);
    // What remains is a player with a tag and no auth token, which the calls below treat as signed
    // out.
    core.UpdatePlayerData(Dict(R"({"tag":"alice01"})"), true);
    core.SendSessionData("game", Session::PersistantOneWay, Dict("{}"), nullptr);
    core.SendSessionData(Session::OneWay, "gs-1", Dict("{}"), nullptr);
    core.RequestSessionData("game", 0, nullptr);
    // No frame has run since the calls, so the refusals are reported from within the calls
    // themselves and in their order.
    EXPECT_EQ(calls->heard,
              (Heard{"OnSavingSessionData fail -2 Invalid User Auth Code.",
                     "OnSavingSessionData fail -2 Invalid User Auth Code.",
                     "OnSavingSessionData fail -2 Invalid User Auth Code.",
                     "OnRequestingSessionData fail -2 Invalid User Auth Code. [null]"}));
    // A request that had been queued in spite of the refusal would go out during these frames.
    pump.RunFrames(5);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(CirrantSessionCallsTest, ALogDumpUploadsAsAOneWaySessionUnlessOffline) {
    LogDumpSender::Install();
    const std::string path = MVUtils::DumpLogPath().value_or("");
    ASSERT_FALSE(path.empty());
    struct Case {
        const char* name;
        bool offline;
        size_t sessions;
        bool fileKept;
    };
    // The order counts: the peer's sessions add up over the cases, so the offline case must find 0
    // before the online one brings the total to 1.
    const Case cases[] = {
        {"offline: refused unsent, file kept", true, 0, true},
        {"online: sent, file deleted", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        platform::FileSystem::CreateDirectory(path.substr(0, path.rfind("/")));
        // Written afresh for each case, since a successful upload deletes the file.
        platform::FileSystem::WriteAllText(path, R"({"console_log":"boom"})");
        core.TriggerOfflineMode(c.offline);
        LogCapture errors;
        int answered = 0;
        MVUtils::CheckForLogDumps([&](const std::shared_ptr<CirrantContext>&) { ++answered; });
        // The callback is answered offline as well, so both cases can wait for it. The frames
        // after it would let a late send or deletion show.
        ASSERT_TRUE(pump.RunUntil([&] { return answered == 1; }, 3000, 30.0));
        pump.RunFrames(10);
        EXPECT_EQ(peer.Sessions().size(), c.sessions);
        EXPECT_EQ(platform::FileSystem::FileExists(path), c.fileKept);
        if (c.offline) {
            EXPECT_TRUE(Logged(errors, "PushCall: Game is offline"));
        }
        core.ClearOfflineMode();
    }
    EXPECT_EQ(peer.Sessions().at(0)["sessionType"], "one-way");
    EXPECT_EQ(peer.Sessions().at(0)["custom"]["console_log"], "boom");
}

TEST_F(CirrantSessionCallsTest, CustomQueriesKeepThePlayerAndMaskSecretsInTheLog) {
    const std::string before = PlayerJson();
    LogCapture log;
    core.CallModule("townStats", Dict(R"({"authToken":"x","gameId":"G1","day":3})"), nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnComponentFinished townStats ok"}));
    // The parameters lose authToken and gameId on their way into queryParameters; of the three
    // entries passed in, only "day" arrives.
    EXPECT_EQ(peer.Requests().at(0).data["queryParameters"], (ActionPeer::Json{{"day", 3}}));
    EXPECT_EQ(CirrantJSON::Write(*calls->lastData->objectWithKey("echo")), "{\n\"day\" : 3\n}");
    EXPECT_EQ(PlayerJson(), before);
    // The key stays readable in the log while its value is replaced. The next check covers the
    // reply's token, which must not appear in any captured line.
    EXPECT_TRUE(Logged(log, "\"authToken\" : \"***\""));
    EXPECT_FALSE(Logged(log, "leaked"));

    // A reply that parses but has no data fails with an empty dictionary.
    calls->heard.clear();
    peer.Fault("customQuery", 1, LoopbackBackend::Reply::Send(200, R"({"ok":true})"));
    core.CallModule("townStats", Dict("{}"), nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnComponentFinished townStats fail"}));
    ASSERT_NE(calls->lastData, nullptr);
    // The reply's own "ok" entry is not handed on as data.
    EXPECT_EQ(calls->lastData->count(), 0);
}

TEST_F(CirrantSessionCallsTest, AnEncipheredQueryThatCannotBeBuiltIsNeverSentInPlain) {
    CirrantInternalProperties::SecureCommunication(true);
    auto encryption = std::make_shared<CirrantEncryption>("rc4-128");
    encryption->SetEncryptionKey(CirrantEncryption::Bytes(32, 0x5A));
    CirrantEncryption::SetSID("S");
    CirrantInternal::Encryption(encryption);
    query->encrypt = true;
    // The enciphered call goes out under an action name of its own, so the "customQuery" handler
    // from SetUp would not answer it.
    peer.On("customQueryUsingEncryption",
            [](const ActionPeer::Request&) { return ActionPeer::Json::object(); });

    // Working: the action is the query's, enciphered.
    // Called on the module itself: the core would first renew the key with a handshake.
    query->CallModule(core.CirrantData(), Dict(R"({"day":3})"), std::make_shared<CirrantContext>());
    // Its answer must be in before the next call, or it would be heard as that call's.
    ASSERT_TRUE(RunUntilHeard(1));
    const std::string sent = peer.Requests()[0].text;
    // The action name stays readable in the request, while the parameter name "day" must not be
    // found anywhere in its text.
    EXPECT_NE(sent.find("\"name\":\"customQueryUsingEncryption\""), std::string::npos) << sent;
    EXPECT_EQ(sent.find("day"), std::string::npos);

    // The enciphering throws: logged, failed, nothing sent.
    calls->heard.clear();
    const size_t before = peer.Requests().size();
    // The call before this one did not count its uses, so the counter starts at 0 now: the first
    // look-up of the action name succeeds and the one made while enciphering throws.
    query->throwOnEncipher = true;
    LogCapture log;
    query->CallModule(core.CirrantData(), Dict(R"({"day":4})"), std::make_shared<CirrantContext>());
    pump.RunFrames(20);
    EXPECT_EQ(peer.Requests().size(), before);
    ASSERT_FALSE(calls->heard.empty());
    // Searching backwards from position 0 finds the text only at the very start, so this is a
    // "starts with" test. The message behind it is checked separately.
    EXPECT_EQ(calls->heard.back().rfind("OnComponentFinished townStats fail", 0), 0u);
    EXPECT_NE(calls->heard.back().find("Failed to generate connection request"), std::string::npos);
    EXPECT_TRUE(Logged(log, "cipher broke"));
    // The encryption object and the SID are set through static calls and would outlive this
    // fixture, so later tests would otherwise start with them.
    encryption->SetEncryptionKey(std::nullopt);
    CirrantInternal::Encryption(nullptr);
    CirrantEncryption::SetSID(std::nullopt);
}

}  // namespace
}  // namespace town::test
