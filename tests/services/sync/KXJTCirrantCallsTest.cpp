// The bridge's server calls against the backend peer: refusals made before any request, the
// production mode's module table and fields, and what each call leaves in its context.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantValue.h"
#include "foundation/ServiceRegistry.h"
#include "services/sync/BridgeCallsFixture.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "support/RecordingSignatureVerdicts.h"

namespace town::test {
namespace {

using Json = peer::ActionPeer::Json;
using Call = std::function<void(std::shared_ptr<CirrantContext>)>;

// The bridge takes ids and amounts as shared library values, which lets a row pass nullptr for a
// parameter that is missing.
std::shared_ptr<CirrantValue> Int(int32_t value) { return std::make_shared<CirrantValue>(value); }

// Adds to the shared fixture one handler for "customQuery", the backend action that carries the
// game modules' requests, and a switch to production mode. Tests steer the server's answer through
// reply_ and read what was sent through LastParameters().
class KXJTCirrantCallsTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        // The handler looks at reply_ when a request arrives, not when it is installed, so a test
        // can set its answer after SetUp has run.
        peer_.On("customQuery", [this](const peer::ActionPeer::Request& request) {
            return reply_.is_null() ? Json{{"done", true}} : reply_;
        });
    }
    // Runs the calls in production mode, with the module table made in that mode.
    void InProduction() {
        // The saved start state is changed in one field and put back, so everything else in it
        // stays as the fixture left it.
        CirrantInternal::StartState start = core_.SaveStartState();
        start.mode = CirrantMode::Production;
        core_.RestoreStartState(start);
        // The table is emptied and rebuilt after the mode has changed, because the mode decides
        // which modules get registered. A table made earlier would still hold resetEventGifts.
        core_.RestoreModuleState({});
        KXJTCirrant::RegisterModules();
    }
    // The "queryParameters" of the last request.
    Json LastParameters() const { return peer_.Requests().back().data["queryParameters"]; }

    // Null until a test assigns it, and null selects the default answer {"done": true}.
    Json reply_;
};

// A refusal is reported inside the call itself: the listener is compared right after the call,
// before a single frame has run.
TEST_F(KXJTCirrantCallsTest, RefusedCallsSendNothingAndTellTheirResponder) {
    auto ids = std::make_shared<CirrantArray<CirrantObjectBase>>();
    struct Case {
        const char* name;
        bool signedIn;
        Call call;
        const char* heard;
    };
    // Expected lines read "<module> fail <code> <message>". Code -2 refuses a missing sign-in, -9
    // a missing parameter and -3 an unusable id. Feeding checks value before characterDid, so with
    // both missing it names value alone. The finalizeMigration row is signed out and still gets -3
    // instead of -2: its complaint is about the id, not the sign-in.
    const Case cases[] = {
        {"setEventValue signed out", false,
         [](auto c) { KXJTCirrant::SetEventValue(Int(1), Int(2), c); },
         "setEventValue fail -2 Invalid User Auth Code."},
        {"getEventValue signed out", false, [](auto c) { KXJTCirrant::GetEventValue(Int(1), c); },
         "getEventValue fail -2 Invalid User Auth Code."},
        {"acquireEventGift signed out", false,
         [](auto c) { KXJTCirrant::AquireEventGift(Int(1), Int(2), 0, false, c); },
         "acquireEventGift fail -2 Invalid User Auth Code."},
        {"resetEventGifts signed out", false,
         [](auto c) { KXJTCirrant::ResetEventGifts(Int(1), c); },
         "resetEventGifts fail -2 Invalid User Auth Code."},
        {"addFoodToCharacter signed out", false,
         [](auto c) { KXJTCirrant::AddFoodToCharacter(Int(1), Int(2), -1, c); },
         "addFoodToCharacter fail -2 Invalid User Auth Code."},
        {"validateRewardSignature signed out", false,
         [](auto c) { KXJTCirrant::ValidateUpsightRewardSignature("{}", c); },
         "validateRewardSignature fail -2 Invalid User Auth Code."},
        {"moveAccount signed out", false,
         [](auto c) {
             // Both ids are given, so the missing sign-in is the one thing left to refuse.
             KXJTCirrant::MigratePlayerToNewPlayer("a", CirrantLoginType::Device, "b",
                                                   CirrantLoginType::Device, c);
         },
         "moveAccount fail -2 Invalid User Auth Code."},
        {"retrieveDailyBonusCalendar signed out", false,
         [](auto c) { KXJTCirrant::RetrieveDailyBonuseCalendar(-1, c, nullptr); },
         "retrieveDailyBonusCalendar fail -2 Invalid User Auth Code."},
        {"retrieveSessionFromUser signed out", false,
         [](auto c) { KXJTCirrant::RetrieveUsersSession(c); },
         "retrieveSessionFromUser fail -2 Invalid User Auth Code."},
        {"addCredentialsToUser signed out", false,
         [ids](auto c) { KXJTCirrant::AddCredentialsToUsers(ids, c); },
         "addCredentialsToUser fail -2 Invalid User Auth Code."},
        {"feeding without a value", true,
         [](auto c) { KXJTCirrant::AddFoodToCharacter(nullptr, Int(2), -1, c); },
         "addFoodToCharacter fail -9 Invalid Parameter: value"},
        {"feeding without a character", true,
         [](auto c) { KXJTCirrant::AddFoodToCharacter(Int(1), nullptr, -1, c); },
         "addFoodToCharacter fail -9 Invalid Parameter: characterDid"},
        {"feeding without either", true,
         [](auto c) { KXJTCirrant::AddFoodToCharacter(nullptr, nullptr, -1, c); },
         "addFoodToCharacter fail -9 Invalid Parameter: value"},
        {"finalizeMigration with an empty id", false,
         [](auto c) { KXJTCirrant::FinalizeMigration("", 0, c); },
         "finalizeMigration fail -3 Invalid Player ID"},
        {"moveAccount with two empty ids", true,
         [](auto c) {
             // This row is signed in, so the refusal has to come from the ids.
             KXJTCirrant::MigratePlayerToNewPlayer("", CirrantLoginType::Device, "",
                                                   CirrantLoginType::GoogleGS, c);
         },
         "moveAccount fail -3 Invalid User Id"},
    };
    std::vector<bool> verdicts;
    // The recorder writes into the local vector above, so the service that was installed before is
    // kept and put back before that vector goes away.
    auto previous = ServiceRegistry<RewardSignatureService>::Install(
        std::make_unique<RecordingSignatureVerdicts>(verdicts));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty player data signs the player out. It is needed for every row because
        // finalizeMigration, which runs signed out, comes after rows that signed in.
        core_.UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
        if (c.signedIn) SignIn();
        listener_->heard.clear();
        c.call(Heard());
        // Comparing the whole list also catches a responder that is told twice.
        EXPECT_EQ(listener_->heard, std::vector<std::string>{c.heard});
    }
    ServiceRegistry<RewardSignatureService>::Install(std::move(previous));
    // Only the signed-out signature check settles the pending ad reward at once.
    EXPECT_EQ(verdicts, std::vector<bool>{false});
    // A request queued by mistake would go out during these frames; without them the empty list
    // could just mean that nothing had been sent yet.
    RunFrames(20);
    EXPECT_TRUE(peer_.Requests().empty());
}

// In production the reset call finds no module and fails with -1, and the day 4 given to the
// feeding and calendar calls appears in neither request.
TEST_F(KXJTCirrantCallsTest, ProductionRegistersNoResetAndSendsNoDay) {
    SignIn();
    InProduction();
    KXJTCirrant::ResetEventGifts(Int(301), Heard());
    KXJTCirrant::AddFoodToCharacter(Int(5), Int(201), 4, Heard());
    KXJTCirrant::RetrieveDailyBonuseCalendar(4, Heard(), nullptr);
    // Three answers are awaited although two requests are sent, because the refused reset also
    // tells its responder. It is heard first, as it needs no server.
    ASSERT_TRUE(RunUntilHeard(3));
    EXPECT_EQ(listener_->heard,
              (std::vector<std::string>{"resetEventGifts fail -1 No Module Found",
                                        "addFoodToCharacter ok", "retrieveDailyBonusCalendar ok"}));
    const std::vector<peer::ActionPeer::Request> requests = peer_.Requests();
    // The count must hold before the elements are indexed. It is 2 and not 3 because the reset
    // call never reached the peer.
    ASSERT_EQ(requests.size(), 2u);
    // The comparison is on text, so it fixes the order of the fields as well as their values:
    // value comes before characterDid.
    EXPECT_EQ(requests[0].data["queryParameters"].dump(), R"({"value":5,"characterDid":201})");
    EXPECT_EQ(requests[1].data["queryParameters"].dump(), "{}");
}

// Compares the registered names as a sequence, so moving a registration fails the test just as
// adding or dropping one does.
TEST_F(KXJTCirrantCallsTest, TheModulesAreRegisteredInTheirOrder) {
    struct Case {
        const char* name;
        bool production;
        std::vector<std::string> modules;
    };
    // The lists differ in resetEventGifts alone, giving ten modules in development and nine in
    // production. Development has to come first, since the loop never switches back from
    // production.
    const Case cases[] = {
        {"development",
         false,
         {"acquireEventGift", "setEventValue", "moveAccount", "finalizeMigration",
          "retrieveDailyBonusCalendar", "retrieveSessionFromUser", "addCredentialsToUser",
          "addFoodToCharacter", "resetEventGifts", "validateRewardSignature"}},
        {"production",
         true,
         {"acquireEventGift", "setEventValue", "moveAccount", "finalizeMigration",
          "retrieveDailyBonusCalendar", "retrieveSessionFromUser", "addCredentialsToUser",
          "addFoodToCharacter", "validateRewardSignature"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.production) InProduction();
        // Starting from an empty table leaves nothing from the fixture or the previous row to
        // influence the order.
        core_.RestoreModuleState({});
        KXJTCirrant::RegisterModules();
        // This local keeps the dictionary alive while keys, a reference obtained from it, is in
        // use.
        const auto modules = core_.SaveModuleState().modules;
        const std::vector<std::string>& keys = modules->allKeys();
        // Just the first count() keys are taken, so anything allKeys() might hold past the real
        // entries does not enter the comparison.
        EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + modules->count()),
                  c.modules);
    }
}

TEST_F(KXJTCirrantCallsTest, EachModuleEnciphersAsItsRuleSays) {
    // Secure communication on while the modules are made, no session key yet: a request that
    // must be enciphered fails at once. The server switches two modules to plain requests.
    SignIn();
    // This module travels as a backend action of its own, not as "customQuery", so the fixture's
    // handler would not answer it.
    peer_.On("addCredentialsToUser", [](const peer::ActionPeer::Request&) {
        return Json{{"added", 1}};
    });
    // Set before the table is rebuilt, so that the new modules are made with enciphering on.
    CirrantInternalProperties::SecureCommunication(true);
    core_.RestoreModuleState({});
    KXJTCirrant::RegisterModules();
    // The switches arrive once the modules exist and address them by name. acquireEventGift is not
    // listed and goes on enciphering; finalizeMigration is listed, yet its row below still expects
    // enciphering.
    core_.SetCirrantInternalData(std::make_shared<CirrantDictionary>(
        R"({"settings":{"encrypted":{"setEventValue":false,"finalizeMigration":false}}})"));
    auto ids = std::make_shared<CirrantArray<CirrantObjectBase>>();
    struct Case {
        const char* name;
        Call call;
        const char* heard;
    };
    // With no session key, the outcome tells the mode: an enciphered call fails with "Failed to
    // generate connection request", a plain one gets its answer and reports ok.
    const Case cases[] = {
        {"a module the server left enciphered",
         [](auto c) { KXJTCirrant::AquireEventGift(Int(1), Int(2), 0, false, c); },
         "acquireEventGift fail -1 { \"error_message\" : \"Failed to generate connection "
         "request\"}"},
        {"a module the server switched to plain",
         [](auto c) { KXJTCirrant::SetEventValue(Int(1), Int(2), c); }, "setEventValue ok"},
        {"finalizeMigration follows the setting, not the switch",
         [](auto c) { KXJTCirrant::FinalizeMigration("dev-1", 0, c); },
         "finalizeMigration fail -1 { \"error_message\" : \"Failed to generate connection "
         "request\"}"},
        {"addCredentialsToUser never enciphers",
         [ids](auto c) { KXJTCirrant::AddCredentialsToUsers(ids, c); }, "addCredentialsToUser ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_->heard.clear();
        c.call(Heard());
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(listener_->heard, std::vector<std::string>{c.heard});
    }
    // Four calls leave two requests. The two enciphered ones failed before sending, and
    // setEventValue shows up under the action that carries it.
    EXPECT_EQ(peer_.Names(), (std::vector<std::string>{"customQuery", "addCredentialsToUser"}));
}

// What is sent and what the context keeps are compared separately, because the calls do not store
// the same set of fields in both.
TEST_F(KXJTCirrantCallsTest, TheRequestIsCopiedIntoTheContext) {
    SignIn();
    struct Case {
        const char* name;
        Call call;
        const char* parameters;  // as sent
        const char* context;     // the context's entries afterwards
    };
    // A free gift sends no "purchased" field, while its context records false and a cost of 0. A
    // bought one sends 1 for the flag, and its price of 25 stays in the context. An event value is
    // sent but not copied. The signature text goes out as a JSON object, not as a quoted string.
    const Case cases[] = {
        {"a free gift",
         [](auto c) { KXJTCirrant::AquireEventGift(Int(301), Int(12), 0, false, c); },
         R"({"eventDid":301,"giftDid":12})",
         R"({"eventDid":301,"giftDid":12,"purchased":false,"purchaseCost":0})"},
        {"a bought gift",
         [](auto c) { KXJTCirrant::AquireEventGift(Int(301), Int(12), 25, true, c); },
         R"({"eventDid":301,"giftDid":12,"purchased":1})",
         R"({"eventDid":301,"giftDid":12,"purchased":true,"purchaseCost":25})"},
        {"an event value", [](auto c) { KXJTCirrant::SetEventValue(Int(301), Int(40), c); },
         R"({"eventDid":301,"value":40})", R"({"eventDid":301})"},
        {"feeding today", [](auto c) { KXJTCirrant::AddFoodToCharacter(Int(5), Int(201), -1, c); },
         R"({"value":5,"characterDid":201})", R"({"value":5,"characterDid":201})"},
        {"a signature",
         [](auto c) { KXJTCirrant::ValidateUpsightRewardSignature(R"({"s":1})", c); },
         R"({"platform":"googleplay","signatureData":{"s":1}})",
         R"({"platform":"googleplay","signatureData":{"s":1}})"},
        {"a move to a device id only",
         [](auto c) {
             // A Device id is sent under "deviceId". The side without an id is left out of the
             // request entirely, so there is no "source" here.
             KXJTCirrant::MigratePlayerToNewPlayer("", CirrantLoginType::GoogleGS, "dev-9",
                                                   CirrantLoginType::Device, c);
         },
         R"({"target":{"deviceId":"dev-9"}})", "{}"},
        {"a move from an id of another type",
         [](auto c) {
             // An Email id is sent under "tag" instead, and this time "target" is the side left
             // out.
             KXJTCirrant::MigratePlayerToNewPlayer("e-1", CirrantLoginType::Email, "",
                                                   CirrantLoginType::Device, c);
         },
         R"({"source":{"tag":"e-1"}})", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener_->heard.clear();
        // Held here because the context is examined after the answer, long after the call has
        // returned.
        auto context = Heard();
        c.call(context);
        // If no answer came, LastParameters() would show the previous row's request, or have none
        // to show, so the test stops here.
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(LastParameters().dump(), c.parameters);
        // The library's JSON text contains line breaks; parsing and dumping it again gives the
        // compact form used in the table.
        EXPECT_EQ(Json::parse(context->ToJsonString()).dump(), c.context);
    }
}

// With a null context the bridge supplies one named "DailyBonus", and the responder passed as the
// last argument gets it.
TEST_F(KXJTCirrantCallsTest, TheCalendarWithoutAContextFillsTheCacheBeforeTheResponder) {
    SignIn();
    reply_ = Json{{"days", {{{"day", 1}, {"did", 3}, {"value", 100}}}},
                  {"currentDay", 1},
                  {"alreadyCollected", false}};
    std::string seen;
    // The cache is read inside the responder, because that is the one place where the order shows.
    // A cache filled afterwards would give days -1 here, not days 1.
    KXJTCirrant::RetrieveDailyBonuseCalendar(-1, nullptr, [&](const auto& context) {
        int32_t day = 0;
        // Starts as true, so the missing ", collected" in the expected text proves that the
        // reply's false was written.
        bool collected = true;
        auto days = KXJTCirrant::GetCachedDailyBonus(day, collected);
        seen = context->Name() + " query " +
               (CirrantValue::ToBool(context->cirrantValue("query")) ? "true" : "false") +
               ", days " + std::to_string(days ? days->count() : -1) + ", current " +
               std::to_string(day) + (collected ? ", collected" : "");
    });
    // The text doubles as the signal that the responder has run, as it is empty until then.
    ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "DailyBonus query true, days 1, current 1");
    // Day -1 means that no particular day is asked for, and no field is sent for it.
    EXPECT_EQ(LastParameters().dump(), "{}");
}

// These names are overloaded: without an argument they read, with one they write. A value that was
// never written reads as 0.
TEST_F(KXJTCirrantCallsTest, FriendTownValuesLiveInThePrivateProfileData) {
    SignIn();
    EXPECT_EQ(KXJTCirrant::WendTownTimestamp(), 0);
    EXPECT_EQ(KXJTCirrant::WendTownTreasureSpawnTimestamp(), 0);
    EXPECT_EQ(KXJTCirrant::WendTownTreasureCollected(), 0);
    // This number does not fit in 32 bits, so it would come back changed if any step narrowed it.
    KXJTCirrant::WendTownTimestamp(int64_t{1'750'000'000'123});
    KXJTCirrant::WendTownTreasureSpawnTimestamp(int64_t{1'750'000'100});
    KXJTCirrant::WendTownTreasureCollected(3);
    // The second write replaces the first: the count reads 4, not 7, and the profile data below
    // holds a single entry for it.
    KXJTCirrant::WendTownTreasureCollected(4);
    EXPECT_EQ(KXJTCirrant::WendTownTimestamp(), 1'750'000'000'123);
    EXPECT_EQ(KXJTCirrant::WendTownTreasureSpawnTimestamp(), 1'750'000'100);
    EXPECT_EQ(KXJTCirrant::WendTownTreasureCollected(), 4);
    // The values are also read straight from the player's private data, which pins the key names
    // and shows that the three share that one dictionary.
    EXPECT_EQ(Json::parse(core_.Player()->PrivateData()->ToJsonString()).dump(),
              R"({"KXJT_friends_timestamp_key":1750000000123,)"
              R"("KXJT_friends_treasurespawntimestamp_key":1750000100,)"
              R"("KXJT_friends_chestscollected_key":4})");
}

}  // namespace
}  // namespace town::test
