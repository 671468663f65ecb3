// A purchase survives a kill: the process is killed with SIGKILL just after its log line is
// synced, or after crediting and before clearing, and the restarted store credits it once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "foundation/ServiceRegistry.h"
#include "services/store/RmtStoreFixture.h"
#include "session/SessionStoreAccess.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

// The session's answer, killing the process once a credit reached the game state, which it
// first saves as the game would: the kill falls between crediting and clearing.
class KillAfterCredit : public SessionStoreAccess {
  public:
    explicit KillAfterCredit(std::string savePath) : savePath_(std::move(savePath)) {}
    void LockedGameStateChange(Session& session, const GamestateWriter& writer) override {
        SessionStoreAccess::LockedGameStateChange(session, writer);
        const DictPtr& saved = GameOf(session)->gameState;
        platform::FileSystem::WriteFileAtomic(savePath_, Json::Write(Value(saved)));
        ::raise(SIGKILL);
    }

  private:
    std::string savePath_;
};

class RmtStoreKillTest : public RmtStoreFixture {
  protected:
    // Runs body in a child process, which must be killed before body returns.
    static void RunKilled(const std::function<void()>& body) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    static DictPtr Purchase() {
        return Info(R"({"transactionId":"GPA.77","productId":"gems_small","receipt":"tok-77"})");
    }
    // The restart: a new store from the log, one pending check, and the backend's reply to what
    // that check sent (the totals the record carries).
    void RestartAndJudge() {
        Open(true);
        store_->CheckPendingTransactions();
        ASSERT_EQ(PendingIds(), Lines{"GPA.77"});
        const DictPtr cost =
            store_->pendingTransactions->Get("GPA.77").AsDictionary()->Get("cost").AsDictionary();
        Judge(true, std::nullopt, "GPA.77", static_cast<int32_t>(cost->Get("2").NumberAsDouble()));
    }
};

TEST_F(RmtStoreKillTest, KilledJustAfterTheLineIsSyncedThePurchaseIsCreditedOnceAfterARestart) {
    RunKilled([&] {
        Open(false);
        // The first listener of the recorded purchase: the line is on the disk, nothing is sent.
        store_->PurchaseResponseReceived.add(RmtStore::StoreEventHandler(
            [](RmtStore&, const RmtStore::StoreEventArgs&) { ::raise(SIGKILL); }));
        store_->RecordPurchaseCompleted(Purchase(), session_);
    });
    EXPECT_EQ(LogIds(), Lines{"GPA.77"});
    RestartAndJudge();
    EXPECT_EQ(Purchased(), 100);
    EXPECT_EQ(LogText(), "");
}

TEST_F(RmtStoreKillTest, KilledAfterCreditingAndBeforeClearingThePurchaseIsNotCreditedTwice) {
    const std::string savePath = temp_.Join("store/game.json");
    RunKilled([&] {
        Open(false);
        store_->RecordPurchaseCompleted(Purchase(), session_);
        ScopedService<StoreSessionService> killing(std::make_unique<KillAfterCredit>(savePath));
        Judge(true, std::nullopt, "GPA.77", 100);
    });
    // The game comes back from its save, which holds the credit; the log still holds the line.
    const DictPtr saved =
        Json::Parse(platform::FileSystem::ReadAllText(savePath).value_or("{}")).AsDictionary();
    ASSERT_EQ(PurchasedIn(saved), 100);
    resources_->SetPurchasedResources(Cost::FromDict(Info(R"({"2":100})")));
    EXPECT_EQ(LogIds(), Lines{"GPA.77"});
    RestartAndJudge();
    EXPECT_EQ(Purchased(), 100);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
}  // namespace town::test
