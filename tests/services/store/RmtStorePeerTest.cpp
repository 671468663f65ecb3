// A recorded purchase goes to the loopback backend, whose verdict on the receipt clears it or
// leaves it pending for the next check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/calls/CirrantPurchasable.h"
#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "platform/services/FileSystem.h"
#include "services/store/RmtStore.h"
#include "services/store/RmtStoreFixture.h"
#include "services/store/StoreSessionService.h"
#include "services/sync/BridgeCallsFixture.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/ReachableBackend.h"
#include "support/RecordingStoreSession.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

using peer::ActionPeer;
using peer::LoopbackBackend;
using Lines = std::vector<std::string>;

class RmtStorePeerTest : public BridgeCallsFixture {
  protected:
    void SetUp() override {
        BridgeCallsFixture::SetUp();
        SignIn();
        RmtStore::SetTRANSACTION_LOG(temp_.Join("txn.json"));
        RmtStore::IsPurchasing = false;
        store_ = RmtStore::LoadFromFilesystem(true);
        access_->store = store_.get();
        access_->playerId = "u-ada";
        access_->gameState =
            Json::Parse(std::string(R"({"farm":{"resources":[{"did":2,"amount_purchased":0}]}})"))
                .AsDictionary();
        store_->Init(session_);
        std::vector<std::shared_ptr<CirrantPurchasable>> offers{std::make_shared<
            CirrantPurchasable>(std::make_shared<CirrantDictionary>(std::string_view(
            R"({"productId":"gems_small","amount":100,"resourceType":"2","usdPrice":5})")))};
        store_->LoadRmtProductInfo(&offers);
        store_->rmtProducts = RmtStore::ProductMap{};
    }
    void TearDown() override {
        store_->Reset(session_);
        RmtStore::SetTRANSACTION_LOG("");
        BridgeCallsFixture::TearDown();
    }
    Lines PendingIds() const {
        Lines ids;
        for (const auto& entry : *store_->pendingTransactions) ids.push_back(entry.first);
        return ids;
    }
    std::vector<ActionPeer::Request> Sent() const {
        std::vector<ActionPeer::Request> sent;
        for (const auto& request : peer_.Requests())
            if (request.name == "validateIapReceipt") sent.push_back(request);
        return sent;
    }

    ReachableBackend online_;
    // The session as the store sees it: its store and a game state, with no game around them.
    RecordingStoreSession* access_ = new RecordingStoreSession;
    ScopedService<StoreSessionService> installed_{std::unique_ptr<StoreSessionService>(access_)};
    Session session_;
    std::shared_ptr<RmtStore> store_;
};

TEST_F(RmtStorePeerTest, TheVerdictOnTheReceiptClearsThePurchaseOrKeepsItForTheNextCheck) {
    struct Case {
        const char* name;
        int faults;  // server errors before the table's answer
        bool valid;
        Lines pending;
    };
    const Case cases[] = {
        {"valid", 0, true, {}},
        {"refused", 0, false, {}},
        // Four server errors are one transport failure of the queue: the record waits, and the
        // next check sends it again.
        {"unreachable", 4, true, {"GPA.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer_.ClearFaults();
        const bool valid = c.valid;
        peer_.On("validateIapReceipt", [valid](const ActionPeer::Request&) {
            return ActionPeer::Json{{"valid", valid}};
        });
        if (c.faults)
            peer_.Fault("validateIapReceipt", c.faults, LoopbackBackend::Reply::Send(500, "busy"));
        const size_t before = Sent().size();
        LogCapture log;
        ASSERT_TRUE(store_->RecordPurchaseCompleted(
            Json::Parse(
                std::string(
                    R"({"transactionId":"GPA.1","productId":"gems_small","receipt":"ab\r\ncd\n"})"))
                .AsDictionary(),
            session_));
        ASSERT_TRUE(RunUntil(
            [&] { return Sent().size() >= before + 1 + static_cast<size_t>(c.faults ? 3 : 0); }));
        // The verdict of the table clears the record; a transport failure leaves it.
        if (c.faults) {
            EXPECT_TRUE(RunUntil([&] {
                return log.Contains(platform::LogLevel::Error,
                                    "OnRecieptValidated: Critical Error: Reciept Valied To "
                                    "Validated, Offline Mode");
            }));
        } else {
            EXPECT_TRUE(RunUntil([&] { return PendingIds().empty(); }));
        }
        // The receipt goes out without its line breaks.
        EXPECT_EQ(Sent().back().data.value("token", ""), "abcd");
        EXPECT_EQ(Sent().back().data.value("productId", ""), "gems_small");
        if (c.faults) {
            EXPECT_EQ(PendingIds(), c.pending);
            store_->CheckPendingTransactions();
            ASSERT_TRUE(RunUntil([&] { return PendingIds().empty(); }));
        }
        EXPECT_EQ(PendingIds(), Lines{});
        // Only the valid receipt is credited.
        EXPECT_EQ(RmtStoreFixture::PurchasedIn(access_->gameState), c.valid ? 100 : 0);
        ResourceManager::ApplyPurchasesToGameState(
            Cost::FromDict(Json::Parse(std::string(R"({"2":0})")).AsDictionary()),
            access_->gameState);
        EXPECT_EQ(platform::FileSystem::ReadAllText(RmtStore::TRANSACTION_LOG()).value_or("?"), "");
    }
}

}  // namespace
}  // namespace town::test
