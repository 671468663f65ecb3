// The community-event calls' class-wide callbacks are raised once for every call, also when the
// server answers with an error status or never answers (fake time past the request time-out).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "services/sync/BridgeCallsFixture.h"

namespace town::test {
namespace {

using Reply = peer::LoopbackBackend::Reply;
using Events = CirrantCommunityEventManager;

std::shared_ptr<CirrantValue> Int(int32_t value) { return std::make_shared<CirrantValue>(value); }

class KXJTCirrantEventRepliesTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        peer_.SetEvents(peer::ActionPeer::Json::parse(
            R"({"3": {"eventDid": 3, "value": 0, "communityValue": 0, "communityGifts": [],)"
            R"( "individualGifts": [{"giftDid": 7, "valueNeeded": 10}]}})"));
        peer_.AddAccount({"ada01", "pw-ada", "u-ada", kToken, "engine-uid"});
        Hear(Events::SetValueFinished, "value");
        Hear(Events::AquireGiftFinished, "gift");
        SignIn();
    }
    void TearDown() override {
        for (auto& [callback, token] : tokens_) callback->Unsubscribe(token);
        backend_.Release();
        BridgeCallsFixture::TearDown();
    }
    // Each raise as "<what> ok|fail", with the call's "giftDid" when it has one.
    void Hear(Events::Callback& callback, std::string what) {
        tokens_.emplace_back(
            &callback, callback.Subscribe([this, what](bool success, const auto&, const auto&,
                                                       const auto& context) {
                std::string line = what + (success ? " ok" : " fail");
                auto gift =
                    context
                        ? std::dynamic_pointer_cast<CirrantValue>(context->objectWithKey("giftDid"))
                        : nullptr;
                if (gift) line += " " + std::to_string(gift->IntVal());
                raised_.push_back(line);
            }));
    }

    std::vector<std::string> raised_;
    std::vector<std::pair<Events::Callback*, int>> tokens_;
};

TEST_F(KXJTCirrantEventRepliesTest, EveryCallRaisesItsCallbackOnceWhateverTheServerDoes) {
    struct Case {
        const char* name;
        const char* module;
        std::optional<Reply> fault;  // none: the peer's own answer
        const char* raised;
    };
    const Case cases[] = {
        {"value answered", "setEventValue", std::nullopt, "value ok"},
        {"value 503", "setEventValue", Reply::Send(503, "busy"), "value fail"},
        {"value never answered", "setEventValue", Reply::Stall(), "value fail"},
        {"gift answered", "acquireEventGift", std::nullopt, "gift ok 7"},
        {"gift 503", "acquireEventGift", Reply::Send(503, "busy"), "gift fail 7"},
        {"gift never answered", "acquireEventGift", Reply::Stall(), "gift fail 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised_.clear();
        peer_.ClearFaults();
        // The game modules all travel as the one backend action; the queue retries a failed
        // attempt, so every attempt fails.
        if (c.fault) peer_.Fault("customQuery", 50, *c.fault);
        if (std::string(c.module) == "setEventValue")
            KXJTCirrant::SetEventValue(Int(3), Int(5), nullptr);
        else
            KXJTCirrant::AquireEventGift(Int(3), Int(7), 12, true, nullptr);
        EXPECT_TRUE(RunUntil([&] { return !raised_.empty(); }));
        // Well past the request time-out: nothing is raised a second time.
        RunFrames(400);
        EXPECT_EQ(raised_, std::vector<std::string>{c.raised});
        backend_.ReleaseStalled();
    }
}

}  // namespace
}  // namespace town::test
