// The social-login age gate: the birth year typed on the number pad against the local year, and
// the answer kept in the player preferences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/services/Clock.h"
#include "platform/services/OnScreenKeyboard.h"
#include "platform/services/Preferences.h"
#include "platform/services/TimeZone.h"
#include "session/states/FBAgeGate.h"
#include "support/FakeClock.h"
#include "support/StartupScreenTest.h"

namespace town::test {
namespace {

using Key = platform::OnScreenKeyboard::Action;
using platform::OnScreenKeyboard;
using platform::Preferences;

// 2020-12-31 23:00 UTC, two hours east of UTC: the local year is 2021.
constexpr int64_t kNewYearsEveUtc = 1'609'455'600;
constexpr int64_t kTwoHoursEast = 7200;

class FBAgeGateTest : public StartupScreenTest {
  protected:
    void SetUp() override {
        StartupScreenTest::SetUp();
        wallClock_->SetUnixSeconds(kNewYearsEveUtc);
        platform::Clock::SetSource(wallClock_);
        platform::TimeZone::SetSource([](int64_t) { return kTwoHoursEast; });
        Idle({"resolve_user"});
        OnScreenKeyboard::Reset();
    }
    void TearDown() override {
        OnScreenKeyboard::Reset();
        platform::TimeZone::SetSource(nullptr);
        platform::Clock::SetSource(nullptr);
        StartupScreenTest::TearDown();
    }

    Session::FBAgeGate& Gate() {
        return dynamic_cast<Session::FBAgeGate&>(*Session::FindState("FBAgeGate")->state);
    }
    // Opens the number pad from the input box and plays the keys on it, a key a frame.
    void Keys(std::vector<Key> keys) {
        Press("input_box");
        ASSERT_NE(OnScreenKeyboard::Current(), nullptr);
        EXPECT_EQ(OnScreenKeyboard::Current()->GetType(), OnScreenKeyboard::Type::NumberPad);
        const size_t frames = keys.size();
        OnScreenKeyboard::SetScript(std::move(keys));
        for (size_t i = 0; i < frames; ++i) {
            OnScreenKeyboard::Step();
            Gate().OnUpdate(*session_);
        }
    }
    std::string LabelText(const std::string& name) {
        auto label = std::dynamic_pointer_cast<KXGUILabel>(Top()->FindChild(name));
        return label ? label->Text() : "?";
    }

    std::shared_ptr<FakeClock> wallClock_ = std::make_shared<FakeClock>();
};

TEST_F(FBAgeGateTest, TheBirthYearDecidesAgainstTheLocalYear) {
    // clang-format off
    const struct {
        const char* year;
        bool leaves;
        int passed;      // "PassedFBAgeCheck" as held
        int savedPassed;  // and as saved, -1 for the earlier value kept
        int savedShow;    // "ShowFBAgeGate" as saved, -1 for none
    } cases[] = {
        {"1900", false, 0, -1, -1},
        {"1901", true, 1, 1, 1},
        {"2008", true, 1, 1, 1},  // the local year - 13
        {"2009", true, 0, 0, 1},  // a year later leaves too, failed
        {"abc4", false, 0, -1, -1},
        {"12", false, 0, -1, -1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        // An earlier pass on the device, so a lost 0 would show.
        Preferences::DeleteAll();
        Preferences::SetInt("PassedFBAgeCheck", 7);
        Preferences::Save();
        session_->NextState = "resolve_user";
        Enter("FBAgeGate");
        EXPECT_FALSE(Shown(*Top(), "cancel"));
        EXPECT_FALSE(Shown(*Top(), "invalid_answer"));

        Keys({{Key::Kind::SetText, c.year}, {Key::Kind::Done, ""}});
        EXPECT_EQ(Gate().InputString(), c.year);
        EXPECT_EQ(LabelText("input_label"), c.year);
        Press("submit");

        EXPECT_EQ(Queued(),
                  c.leaves ? std::vector<std::string>{"resolve_user"} : std::vector<std::string>{});
        EXPECT_EQ(Shown(*Top(), "invalid_answer"), !c.leaves);
        EXPECT_EQ(Gate().InputString(), "");
        // A refused year stays in the label; an answer empties it.
        EXPECT_EQ(LabelText("input_label"), c.leaves ? "" : c.year);
        EXPECT_EQ(Preferences::GetInt("PassedFBAgeCheck", -1), c.passed);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("PassedFBAgeCheck", -1),
                  c.savedPassed == -1 ? 7 : c.savedPassed);
        EXPECT_EQ(Preferences::GetInt("ShowFBAgeGate", -1), c.savedShow);
        session_->ProcessStateChanges();
    }
}

TEST_F(FBAgeGateTest, TheNumberPadKeepsFourDigits) {
    session_->NextState = "resolve_user";
    Enter("FBAgeGate");

    Keys({{Key::Kind::Type, "2007"}, {Key::Kind::Type, "1"}, {Key::Kind::Done, ""}});

    EXPECT_EQ(Gate().InputString(), "2007");
    EXPECT_EQ(LabelText("input_label"), "2007");
    EXPECT_EQ(OnScreenKeyboard::Current()->Text(), "");
}

TEST_F(FBAgeGateTest, LeavingFreesTheInputAndClosesAnOpenNumberPad) {
    session_->NextState = "resolve_user";
    Enter("FBAgeGate");
    Keys({{Key::Kind::Type, "19"}});
    ASSERT_TRUE(OnScreenKeyboard::Current()->Active());

    session_->ChangeState("resolve_user");
    session_->ProcessStateChanges();

    EXPECT_FALSE(OnScreenKeyboard::Current()->Active());
    EXPECT_EQ(Gate().InputString(), "");
}

}  // namespace
}  // namespace town::test
