// A purchase survives a kill, as on a player's phone: a helper program over a data folder buys
// a premium product and is killed with SIGKILL just after its log line is synced, or after
// crediting and before clearing; the town restarted over the folder, with the backend's peer,
// credits it exactly once at the purchase monitor's next tick.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "services/store/RmtStoreFixture.h"
#include "support/TempFolder.h"
#include "support/TownScript.h"

namespace town::test {
namespace {

class RmtStoreKillTest : public ::testing::Test {
  protected:
    std::string Data() const { return temp_.Join("data"); }
    std::string Key() const { return temp_.Join("device/install.key"); }
    std::string Source(const char* name) const {
        return std::string("tests/services/fixtures/store_kill/") + name;
    }

    // The helper buys and must die of SIGKILL on the way.
    void BuyKilled(const std::string& kill) {
        platform::FileSystem::CreateDirectory(Data());
        const std::string script = Source("buy.json");
        const std::string data = Data();
        const std::string key = Key();
        std::vector<const char*> args{TOWN_STORE_KILL_HELPER,
                                      script.c_str(),
                                      "--data",
                                      data.c_str(),
                                      "--key",
                                      key.c_str(),
                                      "--kill",
                                      kill.c_str(),
                                      nullptr};
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The scripts name files of the source tree.
            if (::chdir(TOWN_SOURCE_DIR) != 0) ::_exit(4);
            ::execv(args[0], const_cast<char* const*>(args.data()));
            ::_exit(5);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }
    // The log's lines as the killed process left them.
    std::vector<std::string> LogIds() const {
        std::vector<std::string> ids;
        const std::string text =
            platform::FileSystem::ReadAllText(Data() + "/txn.json").value_or("");
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            if (!line.empty())
                ids.push_back(MVUtils::LoadString(Json::Parse(line).AsDictionary(), "transactionId")
                                  .value_or("?"));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return ids;
    }
    // The premium purchases the player's local save holds.
    double SavedPurchased() const {
        return RmtStoreFixture::PurchasedIn(
            Json::Parse(
                platform::FileSystem::ReadAllText(Data() + "/buyer/game.json").value_or("{}"))
                .AsDictionary());
    }
    // The same device started again: the restart script's expectations (one purchase of 50
    // premium, an empty log) must hold one monitor tick after play begins.
    void Restart() {
        TownScript script = TownScript::Load(Source("restart.json"));
        script.Script()->Set("data_folder", Data());
        MVUtils::LoadDict(script.Script(), "backend")->Set("key_file", Key());
        EXPECT_NO_THROW(script.Run());
    }

    TempFolder temp_;
};

TEST_F(RmtStoreKillTest, KilledJustAfterTheLineIsSyncedThePurchaseIsCreditedOnceAfterARestart) {
    BuyKilled("synced");
    ASSERT_EQ(LogIds().size(), 1u);
    EXPECT_EQ(SavedPurchased(), 0);
    Restart();
}

TEST_F(RmtStoreKillTest, KilledAfterCreditingAndBeforeClearingThePurchaseIsNotCreditedTwice) {
    BuyKilled("credited");
    ASSERT_EQ(LogIds().size(), 1u);
    // The credit was saved before the kill; the line waits to be cleared.
    EXPECT_EQ(SavedPurchased(), 50);
    Restart();
}

}  // namespace
}  // namespace town::test
