// The request texts of the game's eleven server modules as the backend peer received them, and
// the replies that come back under each module's name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantValue.h"
#include "services/sync/BridgeCallsFixture.h"

namespace town::test {
namespace {

using Json = peer::ActionPeer::Json;

// Wraps a plain number in the shared value type the bridge calls take, so the case table can write
// Int(301) in place.
std::shared_ptr<CirrantValue> Int(int32_t value) { return std::make_shared<CirrantValue>(value); }

// Signs a player in before each test and gives the peer one canned reply per action name. A
// module's own name travels inside the "data" field as "queryService", so eight of the eleven
// modules share the customQuery reply. A new action name needs its own reply here before a case
// can expect "ok".
class KXJTCirrantRequestsTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        // All but one of the expected request texts carry an authToken, so a player has to be
        // signed in before the calls go out. finalizeMigration is the exception and sends a gameId
        // instead.
        SignIn();
        peer_.On("customQuery", [](const peer::ActionPeer::Request&) {
            return Json{{"done", true}};
        });
        // The reply says "found" is false and the case still expects "finalizeMigration ok": the
        // outcome told to the listener is about the call, not about what the reply holds.
        peer_.On("customQuery2", [](const peer::ActionPeer::Request&) {
            return Json{{"found", false}};
        });
        peer_.On("addCredentialsToUser", [](const peer::ActionPeer::Request&) {
            return Json{{"added", 1}};
        });
    }
};

// Runs each row of the table through the same steps: make the call, wait for its outcome, then
// compare the one new request the peer holds with the expected action name and text.
TEST_F(KXJTCirrantRequestsTest, EachModuleSendsItsEnvelope) {
    struct Case {
        const char* module;
        // Gets the context from Heard(), which carries the outcome back to the listener.
        std::function<void(std::shared_ptr<CirrantContext>)> call;
        const char* action;  // as the peer read it; "" when nothing is sent
        // Compared as plain text, so key order, blanks and line breaks all count. The order
        // differs by action: customQuery puts authToken before name, addCredentialsToUser puts
        // name first.
        const char* text;    // the request's "data" field
        const char* heard;
    };
    // Some arguments change form on the way: the true given to AquireEventGift arrives as 1, and
    // the account type 0 given to FinalizeMigration arrives as "device".
    const Case cases[] = {
        {"acquireEventGift",
         [](auto context) { KXJTCirrant::AquireEventGift(Int(301), Int(12), 50, true, context); },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "acquireEventGift",
"queryParameters" : {
"eventDid" : 301,
"giftDid" : 12,
"purchased" : 1
}
}
})",
         "acquireEventGift ok"},
        {"setEventValue",
         [](auto context) { KXJTCirrant::SetEventValue(Int(301), Int(40), context); },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "setEventValue",
"queryParameters" : {
"eventDid" : 301,
"value" : 40
}
}
})",
         "setEventValue ok"},
        {"getEventValue", [](auto context) { KXJTCirrant::GetEventValue(Int(301), context); }, "",
         "", "getEventValue fail -1 No Module Found"},
        {"resetEventGifts", [](auto context) { KXJTCirrant::ResetEventGifts(Int(301), context); },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "resetEventGifts",
"queryParameters" : {
"eventDid" : 301
}
}
})",
         "resetEventGifts ok"},
        {"moveAccount",
         [](auto context) {
             // The old account comes first in the call but is written second, as "source". The
             // login type picks the key: Device gives "deviceId" and GoogleGS gives "googleId".
             KXJTCirrant::MigratePlayerToNewPlayer("dev-old", CirrantLoginType::Device, "g-new",
                                                   CirrantLoginType::GoogleGS, context);
         },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "moveAccount",
"queryParameters" : {
"target" : {
"googleId" : "g-new"
},
"source" : {
"deviceId" : "dev-old"
}
}
}
})",
         "moveAccount ok"},
        {"finalizeMigration",
         [](auto context) { KXJTCirrant::FinalizeMigration("dev-old", 0, context); },
         "customQuery2",
         R"({
"action" : {
"name" : "customQuery2",
"gameId" : "5f0c3a9e2b7d41c6a8e0f134"
},
"data" : {
"queryService" : "finalizeMigration",
"queryParameters" : {
"playerId" : "dev-old",
"accountType" : "device",
"croppedPlayerId" : "engine-uid",
"deviceInfo" : {
"platform" : "android"
},
"appInfo" : {
"version" : "1.2.3"
}
}
}
})",
         "finalizeMigration ok"},
        {"retrieveDailyBonusCalendar",
         [](auto context) { KXJTCirrant::RetrieveDailyBonuseCalendar(3, context, nullptr); },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "retrieveDailyBonusCalendar",
"queryParameters" : {
"__day__" : 3
}
}
})",
         "retrieveDailyBonusCalendar ok"},
        {"retrieveSessionFromUser",
         [](auto context) { KXJTCirrant::RetrieveUsersSession(context); }, "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "retrieveSessionFromUser",
"queryParameters" : {

}
}
})",
         "retrieveSessionFromUser ok"},
        {"addCredentialsToUser",
         [](auto context) {
             // This module has an action of its own, so the list sits directly under "data" as
             // "identifiers", with no queryService around it.
             auto ids = std::make_shared<CirrantArray<CirrantObjectBase>>();
             ids->addObject(std::make_shared<CirrantDictionary>(R"({"deviceId":"FB-77"})"));
             KXJTCirrant::AddCredentialsToUsers(ids, context);
         },
         "addCredentialsToUser",
         R"({
"action" : {
"name" : "addCredentialsToUser",
"authToken" : "tok-ada"
},
"data" : {
"identifiers" : [
{
"deviceId" : "FB-77"
}
]
}
})",
         "addCredentialsToUser ok"},
        {"addFoodToCharacter",
         [](auto context) { KXJTCirrant::AddFoodToCharacter(Int(5), Int(201), 2, context); },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "addFoodToCharacter",
"queryParameters" : {
"value" : 5,
"characterDid" : 201,
"__day__" : 2
}
}
})",
         "addFoodToCharacter ok"},
        {"validateRewardSignature",
         [](auto context) {
             // The signature goes in as JSON text and comes out as a nested object, not as a
             // quoted string.
             KXJTCirrant::ValidateUpsightRewardSignature(R"({"sig":"abc","ts":1})", context);
         },
         "customQuery",
         R"({
"action" : {
"authToken" : "tok-ada",
"name" : "customQuery"
},
"data" : {
"queryService" : "validateRewardSignature",
"queryParameters" : {
"platform" : "googleplay",
"signatureData" : {
"sig" : "abc",
"ts" : 1
}
}
}
})",
         "validateRewardSignature ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // The listener serves all the cases, so the line of the case before must go or the wait
        // below would be met at once.
        listener_->heard.clear();
        // The peer keeps the requests of earlier cases, so the checks count from here.
        const size_t before = peer_.Requests().size();
        c.call(Heard());
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(listener_->heard, std::vector<std::string>{c.heard});
        const std::vector<peer::ActionPeer::Request> requests = peer_.Requests();
        // getEventValue fails on the game's side with -1 and "No Module Found". The listener still
        // hears of it, but the peer's count must stay as it was.
        if (std::string(c.action).empty()) {
            EXPECT_EQ(requests.size(), before);
            continue;
        }
        // Stops the test on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().name, c.action);
        EXPECT_EQ(requests.back().text, c.text);
    }
}

}  // namespace
}  // namespace town::test
