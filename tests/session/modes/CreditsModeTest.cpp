// The credits menu over a new demo game: the back key, its "close" button and a tap on its
// background each lead back to the options menu the same way, with the back key's stack as the
// options menu had it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/menus/KXGUICreditsScreen.h"
#include "session/AndroidBack.h"
#include "session/modes/MenuModeFixture.h"

namespace town::test {
namespace {

using CreditsModeTest = MenuModeFixture;

TEST_F(CreditsModeTest, TheBackKeyCloseAndTheBackgroundAllReturnToTheOptions) {
    Enter("Options");
    ASSERT_STREQ(Mode(), "Session+Options");
    AndroidBack* back = AndroidBack::CurrentInstance();
    ASSERT_NE(back, nullptr);
    const size_t optionsHeight = back->Height();
    const auto backKey = [this] {
        auto step = std::make_shared<Dictionary>();
        step->Set("do", std::string("back"));
        script_->RunStep(step);
    };
    // "" is the device's back key; the others are taps on the credits screen's buttons. The
    // second and third openings take the cached screen with the first opening's actions.
    for (const char* way : {"", "close", "TouchableBackground"}) {
        SCOPED_TRACE(*way ? way : "back key");
        Press("credits");
        Frames(1);
        ASSERT_STREQ(Mode(), "Session+Credits");
        ASSERT_NE(dynamic_cast<KXGUICreditsScreen*>(Top()), nullptr);
        EXPECT_EQ(back->Height(), optionsHeight + 1);
        if (*way) {
            Press(way);
        } else {
            backKey();
        }
        // Past the back key's rest between presses.
        Frames(AndroidBack::kPressDelay + 1);
        EXPECT_STREQ(Mode(), "Session+Options");
        EXPECT_EQ(dynamic_cast<KXGUICreditsScreen*>(Top()), nullptr);
        EXPECT_EQ(back->Height(), optionsHeight);
    }
    // The options menu's own back action is still there: back leads on to play.
    backKey();
    // The start dialogs may come over play a few frames later.
    bool played = false;
    for (int frame = 0; frame < 5 && !played; ++frame) {
        Frames(1);
        played = std::string(Mode()) == "Session+Playing";
    }
    EXPECT_TRUE(played) << Mode();
}

}  // namespace
}  // namespace town::test
