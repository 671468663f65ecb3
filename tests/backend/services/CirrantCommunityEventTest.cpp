// Community events: results of the game's event requests reaching the manager through the
// delegate, the events they add, refresh and remove, and the subscribers they call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEvent.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "support/RecordingSignatureVerdicts.h"
#include "support/ScopedService.h"

namespace town {
namespace {

// Gift 7 stands in both lists, once with a number as its id and once with text, so a lookup of 7
// has two candidates and both forms of an id get read. Gift 8 carries "unlocked" as the text
// "true" rather than a Boolean.
constexpr const char* kEvent = R"({"value":5,"communityValue":900,
  "communityGifts":[{"giftDid":7,"valueNeeded":500,"unlocked":true,"acquired":false}],
  "individualGifts":[{"giftDid":"7","valueNeeded":3,"unlocked":false,"acquired":false},
                     {"giftDid":"8","valueNeeded":10,"unlocked":"true","acquired":false}]})";

class CirrantCommunityEventTest : public ::testing::Test {
  protected:
    // The three callbacks are static members of the manager, so handlers outlive a test. Clearing
    // before subscribing keeps it to one line in heard for each result. Events "1" and "2" are
    // removed as well, because the manager belongs to the shared instance and would still hold
    // them.
    void SetUp() override {
        for (auto* callback :
             {&Manager::SetValueFinished, &Manager::GetValueFinished, &Manager::AquireGiftFinished})
            callback->Clear();
        Manager::SetValueFinished.Subscribe(Recorder("set"));
        Manager::GetValueFinished.Subscribe(Recorder("get"));
        Manager::AquireGiftFinished.Subscribe(Recorder("gift"));
        for (const char* id : {"1", "2"}) manager().RemoveEvent(id);
    }
    // The recorders capture this, so they must be gone before the fixture is destroyed; a later
    // result would otherwise write into a dead object.
    void TearDown() override {
        for (auto* callback :
             {&Manager::SetValueFinished, &Manager::GetValueFinished, &Manager::AquireGiftFinished})
            callback->Clear();
        for (const char* id : {"1", "2"}) manager().RemoveEvent(id);
    }
    using Manager = CirrantCommunityEventManager;
    static Manager& manager() { return *CirrantInternal::instance()->CommunityEventManager(); }

    // The handler writes one line per result: the name, "ok" or "fail", then the error code and
    // the context's name when those are present. A refused gift gives "gift fail 404
    // CommunityEvents". The name is captured by copy because the handler lives on after this call
    // returns.
    Manager::Handler Recorder(std::string name) {
        return [this, name](bool success, const Manager::ErrorPtr& error,
                            const Manager::DictionaryPtr&, const Manager::ContextPtr& context) {
            heard.push_back(name + (success ? " ok" : " fail") +
                            (error ? " " + std::to_string(error->ErrorCode()) : "") +
                            (context ? " " + context->Name() : ""));
        };
    }
    // A reply as the module base hands it to the delegate.
    void Finish(const std::string& module, bool success, int errorCode, const char* data,
                const std::string& eventID, const std::string& giftID = "") {
        // The delegate learns which event and gift a reply belongs to from this context alone, as
        // the reply itself names no event. giftDid is left out when empty, and errorCode is used
        // only for a failure, since a success passes a null error.
        auto context = std::make_shared<CirrantContext>("CommunityEvents");
        context->addValue(std::make_shared<CirrantValue>(eventID), "eventDid");
        if (!giftID.empty()) context->addValue(std::make_shared<CirrantValue>(giftID), "giftDid");
        auto error = success ? nullptr : std::make_shared<CirrantError>("Not Found", errorCode);
        CirrantCommunityEventDelegate().OnComponentFinished(
            success, module, error, data ? std::make_shared<CirrantDictionary>(data) : nullptr,
            context);
    }

    std::vector<std::string> heard;
};

TEST_F(CirrantCommunityEventTest, ResultsUpdateTheEventsAndReachTheSubscribers) {
    Finish("getEventValue", true, 0, kEvent, "1");
    std::shared_ptr<CirrantCommunityEvent> held = manager().GetEvent("1");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->m_nValue, 5);
    EXPECT_EQ(held->m_nCommunityValue, 900);
    ASSERT_EQ(held->CommunityRewards().size(), 1u);
    ASSERT_EQ(held->IndividualRewards().size(), 2u);
    EXPECT_EQ(held->IndividualRewards()[0]->m_nID, 7);           // the text of a number
    EXPECT_FALSE(held->IndividualRewards()[1]->m_bUnlocked);     // only a Boolean true counts
    EXPECT_EQ(held->GetReward(7), held->CommunityRewards()[0]);  // community first
    EXPECT_EQ(held->GetReward(9), nullptr);

    // A second result refreshes the object the game holds.
    Finish("setEventValue", true, 0, R"({"value":6,"communityValue":950,
        "communityGifts":[],"individualGifts":[]})",
           "1");
    // The pointers are compared, not the contents: a refresh has to change the object in place, or
    // a game holding the old pointer would go on showing the value 5.
    EXPECT_EQ(manager().GetEvent("1"), held);
    EXPECT_EQ(held->m_nValue, 6);

    struct Row {
        const char* name;
        std::string module;
        bool success;
        int code;
        std::string gift;
        bool eventKept;
    };
    // The last row must stay last: its single line is still in heard after the loop and is checked
    // there.
    const Row rows[] = {
        {"an unknown gift still succeeds", "acquireEventGift", true, 0, "42", true},
        {"another failure changes nothing", "getEventValue", false, 500, "", true},
        {"a 404 of a gift removes the event", "acquireEventGift", false, 404, "7", false},
    };
    // Each row loads event "2" afresh, since a row may remove it. That load is heard too, so heard
    // is cleared before the result under test, which must then add exactly one line.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Finish("getEventValue", true, 0, kEvent, "2");
        heard.clear();
        Finish(row.module, row.success, row.code, nullptr, "2", row.gift);
        EXPECT_EQ(manager().GetEvent("2") != nullptr, row.eventKept);
        ASSERT_EQ(heard.size(), 1u);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"gift fail 404 CommunityEvents"}));

    // The last row removed event "2", so it is loaded again. Acquiring gift 7 then marks the
    // community copy and leaves the individual one alone, matching the order in which GetReward
    // searches.
    Finish("getEventValue", true, 0, kEvent, "2");
    Finish("acquireEventGift", true, 0, nullptr, "2", "7");
    EXPECT_TRUE(manager().GetEvent("2")->CommunityRewards()[0]->m_bAcquired);
    EXPECT_FALSE(manager().GetEvent("2")->IndividualRewards()[0]->m_bAcquired);
    // A 404 removes the event for a value request too, not just for a gift.
    Finish("setEventValue", false, 404, nullptr, "2");
    EXPECT_EQ(manager().GetEvent("2"), nullptr);

    heard.clear();
    // Event "2" is gone at this point, so if an unknown module's reply were handled, its full
    // event data would show up as a new event.
    Finish("someOtherModule", true, 0, kEvent, "2");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(manager().GetEvent("2"), nullptr);
}

// Three elements are dropped: the id "seven", which is no number, and the bare 5, which is no
// dictionary, while {"giftDid":3} is kept although its other keys are missing. That leaves one
// community gift and no individual ones, and the result is still reported as a success.
TEST_F(CirrantCommunityEventTest, AnUnreadableGiftIsSkippedAndTheSubscribersStillHear) {
    Finish("getEventValue", true, 0, R"({"value":1,"communityGifts":[{"giftDid":"seven"},
        {"giftDid":3}],"individualGifts":[5]})",
           "1");
    ASSERT_NE(manager().GetEvent("1"), nullptr);
    ASSERT_EQ(manager().GetEvent("1")->CommunityRewards().size(), 1u);
    EXPECT_EQ(manager().GetEvent("1")->CommunityRewards()[0]->m_nID, 3);
    EXPECT_TRUE(manager().GetEvent("1")->IndividualRewards().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"get ok CommunityEvents"}));
}

// The verdict goes to the registered RewardSignatureService and not to the three callbacks, so
// heard stays empty. Both the text "true" and a failed reply without data count as false, and a
// verdict is delivered in each case.
TEST_F(CirrantCommunityEventTest, TheSignatureVerdictIsTheRepliesBooleanValid) {
    std::vector<bool> verdicts;
    test::ScopedService<RewardSignatureService> recording(
        std::make_unique<test::RecordingSignatureVerdicts>(verdicts));
    Finish("validateRewardSignature", true, 0, R"({"valid":true})", "");
    Finish("validateRewardSignature", true, 0, R"({"valid":"true"})", "");
    Finish("validateRewardSignature", false, 500, nullptr, "");
    EXPECT_EQ(verdicts, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(heard.empty());
}

// The outer handler subscribes another counter each time it runs. During the first result the new
// counter is not called, so inner stays 0. The second result calls that counter once and adds a
// second one that waits in turn, giving 1. The counters refer to a local variable and stay
// subscribed until TearDown, so no result may be delivered after the body ends.
TEST_F(CirrantCommunityEventTest, ASubscriberAddedDuringACallIsCalledFromTheNextOne) {
    int inner = 0;
    Manager::GetValueFinished.Subscribe([&](bool, const Manager::ErrorPtr&,
                                            const Manager::DictionaryPtr&,
                                            const Manager::ContextPtr&) {
        Manager::GetValueFinished.Subscribe([&](bool, const Manager::ErrorPtr&,
                                                const Manager::DictionaryPtr&,
                                                const Manager::ContextPtr&) { ++inner; });
    });
    Finish("getEventValue", true, 0, kEvent, "1");
    EXPECT_EQ(inner, 0);
    Finish("getEventValue", true, 0, kEvent, "1");
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace town
