// The backend's verdict on a rewarded video reaching the newest ad manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "services/ads/KXUpsightADManager.h"

namespace town {
namespace {

TEST(KXUpsightADManagerTest, AValidateRewardSignatureReplyPaysThePendingReward) {
    struct Row {
        const char* reply;  // none: the call failed
        bool withCallData;
        std::string heard;
        std::string rewardAmount;  // what the call data held before it was emptied
    };
    const Row rows[] = {
        {R"({"valid":true})", true, "gems 25", "25"},
        {R"({"valid":true})", false, "gems 0", ""},
        {R"({"valid":false})", true, "gems 0", ""},
        {nullptr, true, "gems 0", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply ? row.reply : "failed");
        KXUpsightADManager older(nullptr);
        KXUpsightADManager manager(nullptr);
        manager.pendingReward = {"gems", 25, "sig"};
        std::vector<std::string> heard;
        std::string amountSeen;
        manager.watchADDelegate = [&](const std::string& name, int32_t amount) {
            heard.push_back(name + " " + std::to_string(amount));
            if (manager.callData && manager.callData->count("rewardAmount"))
                amountSeen = manager.callData->at("rewardAmount");
        };
        if (row.withCallData) manager.callData.emplace();
        CirrantCommunityEventDelegate().OnComponentFinished(
            row.reply != nullptr, "validateRewardSignature", nullptr,
            row.reply ? std::make_shared<CirrantDictionary>(row.reply) : nullptr,
            std::make_shared<CirrantContext>("CommunityEvents"));
        EXPECT_EQ(heard, (std::vector<std::string>{row.heard}));
        EXPECT_EQ(amountSeen, row.rewardAmount);
        if (row.withCallData) {
            EXPECT_TRUE(manager.callData->empty());
        }
    }
}

}  // namespace
}  // namespace town
