// The purchase monitor: one timer however often it is started, its period counted from the last
// start, and a tick that only queues the store's resend for the main thread.
#include <gtest/gtest.h>

#include <memory>

#include "platform/services/ManualTimerScheduler.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/store/RmtStoreFixture.h"
#include "services/sync/CallbackQueue.h"
#include "session/SessionSync.h"

namespace town::test {
namespace {

// Drives the monitor with a hand-advanced scheduler and counts the store's purchase responses. A
// tick passes through two stages: Advance() fires the timer, which queues work, and ProcessQueue()
// on the session's callback queue then makes the store raise its event, which increments resends_.
// Checking the count between the two stages shows which of them does the sending.
class KXTransactionMonitorTest : public RmtStoreFixture {
  protected:
    void SetUp() override {
        RmtStoreFixture::SetUp();
        Open();
        store_->PurchaseResponseReceived.add(RmtStore::StoreEventHandler(
            [this](RmtStore&, const RmtStore::StoreEventArgs&) { ++resends_; }));
    }
    void TearDown() override {
        // Stopped before the base fixture takes down the store and session that a tick works on.
        monitor_.Stop();
        RmtStoreFixture::TearDown();
    }

    std::shared_ptr<platform::ManualTimerScheduler> scheduler_ =
        std::make_shared<platform::ManualTimerScheduler>();
    KXTransactionMonitor monitor_{std::make_unique<SessionSync>(&session_), scheduler_};
    int resends_ = 0;
};

TEST_F(KXTransactionMonitorTest, ASecondStartKeepsOneTimerWhoseTickIsAMinuteAfterIt) {
    ASSERT_TRUE(store_->RecordPurchaseCompleted(
        Info(R"({"productId":"gems_small","transactionId":"GPA.1","receipt":"tok-1"})"), session_));
    // Cleared after the purchase is recorded, so only responses raised from here on are counted.
    resends_ = 0;
    monitor_.Start();
    scheduler_->Advance(30'000);
    monitor_.Start();
    EXPECT_EQ(scheduler_->ArmedCount(), 1u);

    // The second start came at 30,000 ms, so the tick is due at 90,000. This advance ends at
    // 89,999, well past the 60,000 at which the first start's timer would have fired.
    scheduler_->Advance(59'999);
    session_.CallbackQueue()->ProcessQueue();
    EXPECT_EQ(resends_, 0);
    scheduler_->Advance(1);
    EXPECT_EQ(resends_, 0) << "the tick itself sends nothing";
    session_.CallbackQueue()->ProcessQueue();
    EXPECT_EQ(resends_, 1);

    monitor_.Stop();
    EXPECT_FALSE(monitor_.IsRunning());
    // Two full periods pass after the stop and the count stays at 1.
    scheduler_->Advance(120'000);
    session_.CallbackQueue()->ProcessQueue();
    EXPECT_EQ(resends_, 1);
}

}  // namespace
}  // namespace town::test
