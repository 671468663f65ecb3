// The save-choice screen: its time-stamp text, the save it marks and what SetUp fills in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "gui/screens/menus/SaveGameScreen.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "support/LogCapture.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

// The expected text is the lead, then month and day without padding, a two-digit year, a bar and
// the twelve-hour time. Hour 21 becomes 9 PM, hour 13 becomes 1 PM, hour 0 reads as 12 AM and hour
// 12 stays 12 PM; the 59 seconds of the second case are dropped, not rounded up.
TEST(SaveGameScreenTextTest, TimeStampsReadOnTheTwelveHourFaceWithTwoDigitMinutes) {
    const struct {
        const char* at;
        const char* lead;
        const char* shown;
    } cases[] = {
        {"2016-07-03 21:05:00", "   ", "   7/3/16|at 9:05 PM"},
        {"2016-12-24 12:10:59", "  ", "  12/24/16|at 12:10 PM"},
        {"2016-12-24 00:10:00", "  ", "  12/24/16|at 12:10 AM"},
        {"2016-01-02 23:59:00", "", "1/2/16|at 11:59 PM"},
        {"2016-01-02 11:59:00", "", "1/2/16|at 11:59 AM"},
        {"2009-05-06 13:00:00", "", "5/6/09|at 1:00 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(SaveGameScreen::TimeStampText(c.at, c.lead), c.shown);
    }
    // An empty text, a date without a time, another field order and a thirteenth month each throw,
    // so a caller that must keep going has to catch FormatException.
    for (const char* bad : {"", "2016-07-03", "07/03/2016 21:05:00", "2016-13-03 21:05:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SaveGameScreen::TimeStampText(bad, ""), FormatException);
    }
}

// The levels decide first: in the first case 15 beats 12 although the device stamp is six years
// older. The stamps count only when the levels are equal, and the device has to be later by at
// least a second, so a full tie stays with the server.
TEST(SaveGameScreenTextTest, TheHigherLevelIsMarkedThenTheLaterDeviceTime) {
    const struct {
        const char* name;
        const char* server;
        const char* local;
        const char* serverTime;
        const char* localTime;
        bool marksLocal;
    } cases[] = {
        {"device level higher", "12", "15", "2016-07-03 21:05:00", "2010-01-01 00:00:00", true},
        {"server level higher", "15", "12", "2010-01-01 00:00:00", "2016-07-03 21:05:00", false},
        {"a full tie", "7", "7", "2016-07-03 21:05:00", "2016-07-03 21:05:00", false},
        {"device a second later", "7", "7", "2016-07-03 21:05:00", "2016-07-03 21:05:01", true},
        {"server a second later", "7", "7", "2016-07-03 21:05:01", "2016-07-03 21:05:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SaveGameScreen::MarksLocal(c.server, c.local, c.serverTime, c.localTime),
                  c.marksLocal);
    }
    EXPECT_THROW(SaveGameScreen::MarksLocal("", "3", "", ""), FormatException);
    EXPECT_THROW(SaveGameScreen::MarksLocal("3x", "3", "", ""), FormatException);
}

// Keeps one live screen, built from its template inside a small engine host. Tests fill it through
// Fill, then read its widgets and the taps its two buttons record.
class SaveGameScreenTest : public ::testing::Test {
  protected:
    // The content and the host come first, and the component type is registered before the
    // template is instantiated. The cast gives null when the template's root is not a
    // SaveGameScreen, which the assertion reports.
    void SetUp() override {
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        host_->Run(1);
        SaveGameScreen::RegisterComponentType();
        screen_ = std::dynamic_pointer_cast<SaveGameScreen>(
            KXGUI::InstantiateTemplate(SaveGameScreen::kTemplate));
        ASSERT_NE(screen_, nullptr);
    }
    // Undoes SetUp backwards: the screen is closed and let go while the host still exists. The
    // null check covers a SetUp that got no screen. Since both pointers end up empty, a test may
    // call this and then SetUp again to get a fresh screen.
    void TearDown() override {
        if (screen_) screen_->Close();
        screen_.reset();
        host_.reset();
        ForgetShippedGuiContent();
    }
    // Only the server's level and the two stamps vary. The device level is fixed at "5", so a
    // server level of "5" ties the levels and leaves the choice to the stamps.
    void Fill(const std::string& serverLevel, const std::string& serverTime,
              const std::string& localTime = "2016-07-03 21:05:00") {
        // The message texts go in as first, third, second; swapping the last two would exchange
        // what messageLabel3 and messageLabel2 show.
        screen_->SetUp(
            "first", "Third", "Second", "Server", serverLevel, "500", "7", "1", serverTime, "Keep",
            "Device", "5", "900", "9", "2", localTime, "Link",
            [this] { taps_.push_back("server"); }, [this] { taps_.push_back("local"); }, nullptr);
    }
    // A missing label gives a text no case expects, so the comparison fails readably instead of
    // following a null pointer.
    static std::string Text(const std::shared_ptr<KXGUILabel>& label) {
        return label ? label->Text() : "<none>";
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    std::shared_ptr<SaveGameScreen> screen_;
    // The order matters as well as the entries: the tests press server, then local.
    std::vector<std::string> taps_;
    LogCapture logs_;
};

TEST_F(SaveGameScreenTest, SetUpFillsBothBoxesMarksOneAndWiresTheButtons) {
    Fill("5", "2016-07-03 21:05:00");
    // Collected in one list so that a mismatch prints all the texts together; the order here must
    // match the expected list below. The two stamps differ only in their lead, three spaces for
    // the server and two for the device.
    const std::vector<std::string> shown = {
        Text(screen_->messageLabel3),  Text(screen_->messageLabel3_bottom),
        Text(screen_->messageLabel2),  Text(screen_->messageLabel2_bottom),
        Text(screen_->title_server),   Text(screen_->level_server),
        Text(screen_->money_server),   Text(screen_->jelly_server),
        Text(screen_->btnName_server), Text(screen_->timeStamp_server),
        Text(screen_->title_local),    Text(screen_->level_local),
        Text(screen_->money_local),    Text(screen_->jelly_local),
        Text(screen_->btnName_local),  Text(screen_->timeStamp_local),
    };
    EXPECT_EQ(shown, (std::vector<std::string>{"Third", "Third", "Second", "Second", "Server", "5",
                                               "500", "7", "Keep", "   7/3/16|at 9:05 PM", "Device",
                                               "5", "900", "9", "Link", "  7/3/16|at 9:05 PM"}));
    // A full tie marks the server box.
    EXPECT_EQ(screen_->highLight->tform()->parent()->sceneObject()->name(), "server");
    EXPECT_EQ(screen_->highLight->tform()->localPosition(), (platform::Vector3{0, 0, -0.01f}));
    EXPECT_EQ(screen_->saveGameArrow->tform()->parent()->sceneObject()->name(), "server");
    // The position is relative to the parent checked just above, so it is an offset from the
    // marked box and not a place on the screen.
    EXPECT_EQ(screen_->saveGameArrow->tform()->localPosition(),
              (platform::Vector3{1.55f, 0.8f, -0.3f}));
    screen_->serverBtn->MockClick();
    screen_->localBtn->MockClick();
    EXPECT_EQ(taps_, (std::vector<std::string>{"server", "local"}));
    EXPECT_FLOAT_EQ(screen_->GetMainWindowZ(), 0.9f);
}

// What the text cannot tell is logged and shown as given; the server box is marked and both
// buttons still answer, so the start-up road never stops on a dead screen.
TEST_F(SaveGameScreenTest, UnreadableTextsAreShownAsGivenWithTheServerMarkedAndBothButtonsWired) {
    // In the first case the device stamp is a second later and would win a tie of levels, but
    // "five" cannot be compared, so the server is marked all the same. An unreadable stamp is
    // shown without the leading spaces that a readable one gets.
    const struct {
        const char* name;
        const char* level;
        const char* serverTime;
        const char* localTime;
        const char* shownServerTime;
        const char* shownLocalTime;
    } cases[] = {
        {"a malformed level", "five", "2016-07-03 21:05:00", "2016-07-03 21:05:01",
         "   7/3/16|at 9:05 PM", "  7/3/16|at 9:05 PM"},
        {"a malformed device stamp", "5", "2016-07-03 21:05:00", "yesterday",
         "   7/3/16|at 9:05 PM", "yesterday"},
        {"a malformed server stamp", "5", "soon", "2016-07-03 21:05:01", "soon",
         "  7/3/16|at 9:05 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, so that marks and texts left by the case before cannot
        // satisfy the checks. The taps and log lines belong to the fixture and outlive the screen,
        // hence the clearing; the log is cleared after SetUp so that only Fill and what follows
        // count.
        TearDown();
        SetUp();
        taps_.clear();
        logs_.ClearLines();
        ASSERT_NO_THROW(Fill(c.level, c.serverTime, c.localTime));
        EXPECT_EQ(Text(screen_->level_server), c.level);
        EXPECT_EQ(Text(screen_->timeStamp_server), c.shownServerTime);
        EXPECT_EQ(Text(screen_->timeStamp_local), c.shownLocalTime);
        // Just the screen's name is looked for, so the wording of the message may change freely.
        EXPECT_NE(LogCapture::ErrorLog().find("SaveGameScreen"), std::string::npos);
        EXPECT_EQ(screen_->highLight->tform()->parent()->sceneObject()->name(), "server");
        EXPECT_EQ(screen_->saveGameArrow->tform()->parent()->sceneObject()->name(), "server");
        screen_->serverBtn->MockClick();
        screen_->localBtn->MockClick();
        EXPECT_EQ(taps_, (std::vector<std::string>{"server", "local"}));
    }
}

}  // namespace
}  // namespace town::test
