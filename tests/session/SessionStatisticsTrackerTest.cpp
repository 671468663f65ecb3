// The session's frame-time statistics on the fixed-step clock: the buckets a frame counts in,
// the seven reports of every interval, a changed interval and the reports held while paused.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LogSink.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/KXStatisticsTracker.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "support/LogCapture.h"

namespace town {
namespace {

using Report = std::pair<std::string, int32_t>;

// Takes the place of the session's analytics and keeps each report in the order it arrives.
class RecordingRates : public KXAnalytics {
  public:
    void LogFrameRenderRates(const std::string& bucket, int32_t frames) override {
        reports.emplace_back(bucket, frames);
    }
    std::vector<Report> reports;
};

// Seven reports: every bucket's name with the count given for it, 0 for the rest.
std::vector<Report> Reports(std::vector<std::pair<int, int32_t>> counts) {
    // A bucket's index is its position in this list, and reports are expected in the same order.
    // Reports({{4, 9}}) is 9 for "100to150" and 0 for the other six.
    std::vector<Report> reports = {{"0to30", 0},        {"30to50", 0},   {"50to75", 0},
                                   {"75to100", 0},      {"100to150", 0}, {"150to200", 0},
                                   {"200to99999999", 0}};
    for (auto [bucket, count] : counts) reports[bucket].second = count;
    return reports;
}

class SessionStatisticsTrackerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings_ = KXSettings::SaveState();
        consoleLogging_ = KXSettings::ConsoleLoggingEnabled;
        KXSettings::ConsoleLoggingEnabled = true;  // the debug line is checked
        // Set after the settings are saved, so TearDown undoes it, and before a tracker starts,
        // since a wait keeps the interval it began with.
        Interval(1.0f);
        auto rates = std::make_shared<RecordingRates>();
        // Taken before the move empties the pointer. The session then owns the recorder, so this
        // stays valid only while session_.Analytics is left alone.
        rates_ = rates.get();
        session_.Analytics = std::move(rates);
    }
    void TearDown() override {
        // The engine stops first, while the session the tracker points to and the settings it
        // reads are still in place.
        host_.engine().Shutdown();
        KXSettings::RestoreState(settings_);
        KXSettings::ConsoleLoggingEnabled = consoleLogging_;
    }
    static void Interval(float seconds) {
        // Changes one field of the current state and puts the whole back, so the other settings
        // keep their values.
        KXSettings::State settings = KXSettings::SaveState();
        settings.statisticsTrackingInterval = seconds;
        KXSettings::RestoreState(settings);
    }
    // The tracker on its scene object, started by the first frame (which it counts).
    KXStatisticsTracker& Started() {
        object_ = platform::SceneObject::Create(KXStatisticsTracker::OBJECT_NAME);
        tracker_ = object_->AddComponent<KXStatisticsTracker>();
        // The session must be set before the frame below, because that first frame already reports
        // to its analytics.
        tracker_->TheSession(&session_);
        host_.engine().RunFrame();
        return *tracker_;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) host_.engine().RunFrame();
    }

    KXSettings::State settings_;
    bool consoleLogging_ = false;
    // Shared with the host, so a SetStep in a test changes the length of the frames that follow.
    // 0.125 is exact in binary, so eight frames add up to exactly 1 s and no interval ends a frame
    // early or late. Declared before host_, whose initializer uses it.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.125);
    platform::EngineHost host_{clock_};
    // Declared before the object and the tracker, so it is destroyed after them; the tracker holds
    // its address.
    Session session_;
    RecordingRates* rates_ = nullptr;
    platform::SceneObjectPtr object_;
    std::shared_ptr<KXStatisticsTracker> tracker_;
};

TEST_F(SessionStatisticsTrackerTest, AFrameCountsInTheBucketOfItsWholeMilliseconds) {
    struct Case {
        double step;
        int bucket;
    };
    // Seconds are cut to whole milliseconds, not rounded: 0.0299 is 29 and stays in bucket 0,
    // while 0.030 is 30 and opens bucket 1. The lower bound belongs to a bucket, the upper one to
    // the next.
    const Case cases[] = {
        {0.0299, 0}, {0.030, 1}, {0.0499, 1}, {0.050, 2}, {0.0999, 3},
        {0.100, 4},  {0.150, 5}, {0.199, 5},  {0.250, 6}, {0.0, 0},
    };
    Interval(1000.0f);  // no report resets the counts meanwhile
    KXStatisticsTracker& tracker = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        clock_->SetStep(c.step);
        // A copy, so it keeps the old counts while the frame runs. The counts grow from case to
        // case, and only the difference shows what this frame added.
        const auto before = tracker.FrameRateBuckets();
        Frames(1);
        for (int i = 0; i < KXStatisticsTracker::BUCKET_COUNT; ++i)
            EXPECT_EQ(tracker.FrameRateBuckets()[i] - before[i], i == c.bucket ? 1 : 0) << i;
    }
}

TEST_F(SessionStatisticsTrackerTest, AnAmountOutsideEveryBucketIsLoggedAndNotCounted) {
    test::LogCapture log;
    KXStatisticsTracker tracker;
    // An amount that fits nowhere returns -1 in place of a bucket index. The last bucket's upper
    // bound is excluded like the others, so 99999999 is refused and 99999998 is counted.
    EXPECT_EQ(tracker.Count(-1), -1);
    EXPECT_EQ(tracker.Count(99999999), -1);
    EXPECT_EQ(tracker.Count(99999998), 6);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Error. Last Render MS -1 does not fit in a bucket"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Error. Last Render MS 99999999 does not fit in a bucket"));
    EXPECT_EQ(tracker.FrameRateBuckets()[6], 1);
}

TEST_F(SessionStatisticsTrackerTest, EveryIntervalReportsAllSevenBucketsAndCountsAfresh) {
    test::LogCapture log;
    Started();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Tracking Framerate statistics"));
    // The first report comes at once, before the first frame is counted.
    EXPECT_EQ(rates_->reports, Reports({}));

    rates_->reports.clear();
    // Seven frames are 0.875 s; the eighth completes the interval.
    Frames(7);  // 1 s of 0.125 s frames after the first
    EXPECT_TRUE(rates_->reports.empty());
    Frames(1);
    // The 9 is the starting frame, counted after the first report, plus the eight since. Each took
    // 125 ms, hence bucket 4.
    EXPECT_EQ(rates_->reports, Reports({{4, 9}}));

    rates_->reports.clear();
    clock_->SetStep(0.25);
    Frames(3);
    EXPECT_TRUE(rates_->reports.empty());
    Frames(1);
    // Four frames of 0.25 s fill the interval and count as 250 ms in bucket 6. Bucket 4 is back at
    // 0, so a report also resets the counts.
    EXPECT_EQ(rates_->reports, Reports({{6, 4}}));
}

TEST_F(SessionStatisticsTrackerTest, TheNextWaitReadsTheIntervalAfresh) {
    Started();
    Interval(0.5f);
    rates_->reports.clear();
    Frames(8);  // the wait begun at the start still lasts 1 s
    // Seven entries are one report. Had the new 0.5 s applied at once, eight frames would have
    // given two reports and 14 entries.
    ASSERT_EQ(rates_->reports.size(), 7u);
    rates_->reports.clear();
    // The new wait lasts four frames of 0.125 s, so three must not report yet.
    Frames(3);
    EXPECT_TRUE(rates_->reports.empty());
    Frames(1);
    EXPECT_EQ(rates_->reports, Reports({{4, 4}}));
}

TEST_F(SessionStatisticsTrackerTest, WhilePausedFramesStillCountAndTheNextReportHasThem) {
    KXStatisticsTracker& tracker = Started();
    tracker.OnApplicationPause(true);
    rates_->reports.clear();
    Frames(20);  // two intervals end while paused
    EXPECT_TRUE(rates_->reports.empty());
    // The starting frame and the 20 paused ones: an interval that ends during a pause sends
    // nothing and does not reset the counts either.
    EXPECT_EQ(tracker.FrameRateBuckets()[4], 21);

    tracker.OnApplicationPause(false);
    // The waits go on during the pause. The 20 frames ended intervals at 8 and 16 and left the
    // third four frames in, so three more are still one short.
    Frames(3);
    EXPECT_TRUE(rates_->reports.empty());
    Frames(1);
    // All 24 frames since the start and the starting frame itself arrive in one report.
    EXPECT_EQ(rates_->reports, Reports({{4, 25}}));
}

}  // namespace
}  // namespace town
