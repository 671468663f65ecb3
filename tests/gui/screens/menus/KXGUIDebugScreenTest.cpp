// The debug screen over the shipped template: each switch label from the debug manager, the
// version line and the clock line with the debug clock's added time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CommonUtils.h"
#include "foundation/DateTime.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/menus/KXGUIDebugScreen.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "session/debug/DebugManager.h"
#include "support/FakeClock.h"
#include "support/MainViewFixture.h"
#include "support/QualitySettingsState.h"

namespace town::test {
namespace {

// Turns a UTC date and time into the tick count that both ClockLine and the fake clock take, so
// the expected dates do not depend on the machine's time zone.
int64_t Ticks(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc).Ticks();
}

// Calls ClockLine directly, with no window or session. The part before the bar is the date alone,
// so 21:05 or 23:59:59 leaves no trace in it, and the added time does not move it: Dec 30 with
// nine days added still reads Dec 30.
TEST(KXGUIDebugScreenClockTest, TheDateThenTheAddedTimeAsWeeksDaysHoursMinutesSeconds) {
    const struct {
        const char* name;
        int64_t at;
        // In seconds, unlike the ticks above. For example 9 * 86400 + 30 is nine days and 30
        // seconds, which splits into 1 week, 2 days, 0 hours, 0 minutes and 30 seconds, shown as
        // +01:02:00:00:30. Weeks are the largest unit and pad to two digits without being cut
        // there, so 100 weeks and 3 days gives +100:03:00:00:00.
        uint64_t added;
        const char* shown;
    } cases[] = {
        {"no added time", Ticks(2016, 7, 3, 21, 5, 0), 0, "Sun, Jul 3, 2016|+00:00:00:00:00"},
        {"two one-hour skips", Ticks(2016, 7, 3, 21, 5, 0), 7200,
         "Sun, Jul 3, 2016|+00:00:02:00:00"},
        {"9 days and 30 s", Ticks(2026, 12, 30, 0, 0, 0), 9 * 86400 + 30,
         "Wed, Dec 30, 2026|+01:02:00:00:30"},
        {"a leap day", Ticks(2020, 2, 29, 23, 59, 59), 59 * 60 + 1,
         "Sat, Feb 29, 2020|+00:00:00:59:01"},
        {"over a hundred weeks", Ticks(2009, 1, 1, 0, 0, 0), 100ull * 7 * 86400 + 3 * 86400,
         "Thu, Jan 1, 2009|+100:03:00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KXGUIDebugScreen::ClockLine(c.at, c.added), c.shown);
    }
}

// Builds the debug screen under a plain parent screen, with the wall clock replaced by a fake. The
// debug manager, the added time and the clock source are shared by the whole process, so SetUp
// puts the manager and clock in a known state and TearDown undoes what the tests changed.
class KXGUIDebugScreenTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ToolkitComponents::Register();
        ContentViewFixture::SetUp();
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(CommonUtils::LevelOfDetail::High);
        platform::Clock::SetSource(wallClock_);
        // Saved before any test writes the offset, so TearDown can put back the value found here
        // rather than assume zero.
        savedOffset_ = MVUtils::AddTimeOffset.load();
        parent_ = MakeUnderView<KXGUIScreen>("parent");
        *Session::TheDebugManager() = DebugManager();
        // Everything after the session and the parent is null: the tests set flags directly and
        // read labels, and never press a button.
        screen_ = KXUIBuilder::MakeAndParentDebugUI(
            &session_, parent_.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown must not
        // use screen_.
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        *Session::TheDebugManager() = DebugManager();
        MVUtils::AddTimeOffset = savedOffset_;
        platform::Clock::SetSource(nullptr);
        KXUIBuilder::ClearScreenCache();
        quality_.Restore();
        ContentViewFixture::TearDown();
    }
    static std::string Text(const std::shared_ptr<KXGUILabel>& label) {
        return label ? label->Text() : "<none>";
    }

    QualitySettingsState quality_;
    Session session_;
    std::shared_ptr<FakeClock> wallClock_ = std::make_shared<FakeClock>();
    uint64_t savedOffset_ = 0;
    std::shared_ptr<KXGUIScreen> parent_;
    std::shared_ptr<KXGUIDebugScreen> screen_;
};

TEST_F(KXGUIDebugScreenTest, EachSwitchLabelShowsItsFlag) {
    DebugManager& debug = *Session::TheDebugManager();
    // Pointers to members pair each flag with its label, so one loop can drive all the switches.
    const struct {
        bool DebugManager::*flag;
        std::shared_ptr<KXGUILabel> KXGUIDebugScreen::*label;
        const char* on;
        const char* off;
    } rows[] = {
        // clang-format off
        {&DebugManager::debugPlaceObjects, &KXGUIDebugScreen::toggleFreeEditLabel, "Free Edit Mode: ON", "Free Edit Mode: OFF"},
        {&DebugManager::framerateCounter, &KXGUIDebugScreen::toggleFramerateCounterLabel, "Framerate Counter: ON", "Framerate Counter: OFF"},
        {&DebugManager::showHitBoxes, &KXGUIDebugScreen::toggleHitBoxesLabel, "Hit Boxes: ON", "Hit Boxes: OFF"},
        {&DebugManager::showFootprints, &KXGUIDebugScreen::toggleFootprintsLabel, "Footprints: ON", "Footprints: OFF"},
        {&DebugManager::showExpansionBorders, &KXGUIDebugScreen::toggleExpansionBordersLabel, "Expansion Borders: ON", "Expansion Borders: OFF"},
        {&DebugManager::freeCameraMode, &KXGUIDebugScreen::toggleFreeCameraLabel, "Free Camera: ON", "Free Camera: OFF"},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.on);
        // The .get() is needed because shared_ptr has no ->* operator.
        ASSERT_NE(screen_.get()->*row.label, nullptr);
        EXPECT_EQ(Text(screen_.get()->*row.label), row.off);
        // The flag is written straight into the manager, so the Refresh that follows is what has
        // to carry it to the label.
        debug.*row.flag = true;
        screen_->Refresh();
        EXPECT_EQ(Text(screen_.get()->*row.label), row.on);
        // Only its own label changed.
        for (const auto& other : rows) {
            // Rows are told apart by address, which works because both loops iterate by reference
            // over the same array.
            if (&other != &row) {
                EXPECT_EQ(Text(screen_.get()->*other.label), other.off);
            }
        }
        // Back to off before the next row, which expects every label but its own to read OFF.
        debug.*row.flag = false;
        screen_->Refresh();
    }
}

TEST_F(KXGUIDebugScreenTest, WithoutACampaignTheVersionLineEndsWithAnEmptyGroup) {
    const std::string line = Text(screen_->bundleVersionLabel);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("Version: ", 0), 0u) << line;
    EXPECT_NE(line.find(" U: "), std::string::npos);
    EXPECT_NE(line.find("\nLanguage: "), std::string::npos);
    EXPECT_NE(line.find(" Local: "), std::string::npos);
    // The trailing space belongs to the match: the line must stop right after it, with no group
    // name.
    const std::string end = " Group: ";
    // Guards the subtraction below, which would wrap around on a shorter line and make substr
    // throw.
    ASSERT_GE(line.size(), end.size());
    EXPECT_EQ(line.substr(line.size() - end.size()), end);
}

// No Refresh is called here; running a frame must be enough to update the label. The clock and the
// offset change in separate steps, so each half of the line is seen to follow its own source while
// the other half stays put.
TEST_F(KXGUIDebugScreenTest, TheClockLineFollowsTheClockAndTheAddedTimeEachFrame) {
    wallClock_->SetUtcTicks(Ticks(2016, 7, 3, 21, 5, 0));
    MVUtils::AddTimeOffset = 0;
    RunFrames(1);
    EXPECT_EQ(Text(screen_->simTimeLabel), "Sun, Jul 3, 2016|+00:00:00:00:00");
    MVUtils::AddTimeOffset = 2 * 3600;
    RunFrames(1);
    EXPECT_EQ(Text(screen_->simTimeLabel), "Sun, Jul 3, 2016|+00:00:02:00:00");
    // Midnight of the next day changes the date, while the two added hours remain as they were.
    wallClock_->SetUtcTicks(Ticks(2016, 7, 4, 0, 0, 0));
    RunFrames(1);
    EXPECT_EQ(Text(screen_->simTimeLabel), "Mon, Jul 4, 2016|+00:00:02:00:00");
}

TEST_F(KXGUIDebugScreenTest, ItHangsUnderItsParentAtZero) {
    EXPECT_EQ(screen_->sceneObject()->parent().get(), parent_->sceneObject());
    EXPECT_EQ(screen_->tform()->localPosition(), platform::Vector3::zero);
}

}  // namespace
}  // namespace town::test
