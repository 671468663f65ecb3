// The save timer on a manual scheduler: which save intervals start no timer, a second start
// counting the period anew, and a stopped timer that asks nothing more.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/LogSink.h"
#include "platform/services/ManualTimerScheduler.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "services/sync/SessionSyncService.h"
#include "services/sync/SettingsFixture.h"
#include "support/IdleSessionSync.h"

namespace town::test {
namespace {

// Counts the content checks the timer asks for.
class CountingChecks : public IdleSessionSync {
  public:
    // The persister takes ownership of this service, so the calls are recorded in the fixture's
    // vector, held by reference.
    explicit CountingChecks(std::vector<bool>& checks) : checks_(checks) {}
    void CheckForPatching(bool checkForUpdates) override { checks_.push_back(checkForUpdates); }

  private:
    std::vector<bool>& checks_;
};

// Test and persister share one manual scheduler: time passes only through Advance, in
// milliseconds, and ArmedCount shows whether a timer is left waiting.
class KXGamePersisterTest : public SettingsFixture {
  protected:
    // Changes only the interval, in seconds, and leaves the other settings as they are. The tests
    // call it before they start the timer.
    static void SaveInterval(int32_t seconds) {
        KXSettings::State settings = KXSettings::SaveState();
        settings.saveInterval = seconds;
        KXSettings::RestoreState(settings);
    }
    std::unique_ptr<KXGamePersister> Persister() {
        return std::make_unique<KXGamePersister>(std::make_unique<CountingChecks>(checks_),
                                                 scheduler_);
    }

    std::shared_ptr<platform::ManualTimerScheduler> scheduler_ =
        std::make_shared<platform::ManualTimerScheduler>();
    std::vector<bool> checks_;
};

// A negative interval is the quiet way to turn the timer off. Zero also starts none, since a
// period of no length would never let time move on, but it is reported once.
TEST_F(KXGamePersisterTest, AnIntervalOfNoLengthStartsNoTimer) {
    struct Case {
        const char* name;
        int32_t interval;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"off", -1, {}},
        {"zero", 0, {"KXGamePersister: save_interval 0, the save timer stays off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the recorded checks belong to the fixture and are shared by both cases.
        logs_.ClearLines();
        checks_.clear();
        SaveInterval(c.interval);
        auto persister = Persister();
        // Every resume starts it again; the warning comes once.
        persister->Start();
        persister->Start();
        // One hour, far beyond any period a wrongly started timer would be likely to have.
        scheduler_->Advance(3'600'000);
        EXPECT_FALSE(persister->IsRunning());
        EXPECT_EQ(scheduler_->ArmedCount(), 0u);
        EXPECT_TRUE(checks_.empty());
        EXPECT_EQ(logs_.Texts(platform::LogLevel::Warning), c.warnings);
    }
}

// Goes through the settings files and not through SaveInterval: the defaults are laid down, the
// server settings are written over them, and only then does Init read both.
TEST_F(KXGamePersisterTest, BypassPatchingTurnsTheTimerOff) {
    ShipDefaults();
    Patched("server_settings.json",
            R"({"server_url": "http://127.0.0.1:8080/", "cdn_url": "http://127.0.0.1:8081/",)"
            R"( "manifest_file": "manifest.json", "bypass_patching": "true"})");
    KXSettings::Init();
    // Without this, a setting that was not read could go unnoticed, as the timer might be off for
    // another reason.
    ASSERT_TRUE(KXSettings::BypassPatching());
    auto persister = Persister();
    persister->Start();
    scheduler_->Advance(3'600'000);
    EXPECT_FALSE(persister->IsRunning());
    EXPECT_TRUE(checks_.empty());
}

// The period is 300 seconds: nothing at 299,000 ms, the first check at 300,000. The next 600,000
// ms hold two more periods, so one long Advance has to give both checks. Each passes false, which
// asks for a check without updating.
TEST_F(KXGamePersisterTest, EachPeriodAsksForACheckWithoutDownloading) {
    SaveInterval(300);
    auto persister = Persister();
    persister->Start();
    scheduler_->Advance(299'000);
    EXPECT_TRUE(checks_.empty());
    scheduler_->Advance(1'000);
    EXPECT_EQ(checks_, std::vector<bool>{false});
    scheduler_->Advance(600'000);
    EXPECT_EQ(checks_, (std::vector<bool>{false, false, false}));
}

// Started at 0 and again at 6 seconds with a period of 10, the timer is due at 16. At 12 seconds
// the first start would already have fired, so the empty list shows that its period was dropped;
// the check comes at 16.
TEST_F(KXGamePersisterTest, ASecondStartCountsThePeriodFromItself) {
    SaveInterval(10);
    auto persister = Persister();
    persister->Start();
    scheduler_->Advance(6'000);
    persister->Start();
    // The second start replaces the armed timer and does not add one; with two, each period would
    // ask twice.
    EXPECT_EQ(scheduler_->ArmedCount(), 1u);
    scheduler_->Advance(6'000);
    EXPECT_TRUE(checks_.empty());
    scheduler_->Advance(4'000);
    EXPECT_EQ(checks_.size(), 1u);
}

TEST_F(KXGamePersisterTest, AStoppedTimerAsksNothingUntilItStartsAgain) {
    SaveInterval(10);
    auto persister = Persister();
    persister->Start();
    persister->Stop();
    EXPECT_FALSE(persister->IsRunning());
    EXPECT_EQ(scheduler_->ArmedCount(), 0u);
    // Six periods pass without a check, so the stop also cancelled the timer that was already
    // armed.
    scheduler_->Advance(60'000);
    EXPECT_TRUE(checks_.empty());
    // Stopping a timer that is not running changes nothing, and the start that follows still
    // works.
    persister->Stop();

    persister->Start();
    scheduler_->Advance(10'000);
    EXPECT_EQ(checks_.size(), 1u);
    // Dropping the persister stops its timer.
    persister.reset();
    EXPECT_EQ(scheduler_->ArmedCount(), 0u);
}

}  // namespace
}  // namespace town::test
