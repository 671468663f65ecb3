#include <gtest/gtest.h>

#include "platform/services/OnScreenKeyboard.h"

namespace town::platform {
namespace {

using Kind = OnScreenKeyboard::Action::Kind;

class OnScreenKeyboardTest : public ::testing::Test {
  protected:
    void TearDown() override { OnScreenKeyboard::Reset(); }
};

TEST_F(OnScreenKeyboardTest, ScriptTypesIntoTheOpenKeyboardOneStepAtATime) {
    OnScreenKeyboard::SetScript({{Kind::Type, "1a9"},
                                 {Kind::Wait, ""},
                                 {Kind::Backspace, ""},
                                 {Kind::Type, "84"},
                                 {Kind::Done, ""}});
    OnScreenKeyboard::Step();  // nothing open: the script waits
    auto keyboard = OnScreenKeyboard::Open("", OnScreenKeyboard::Type::NumberPad);
    std::vector<std::string> texts;
    while (keyboard->Active()) {
        OnScreenKeyboard::Step();
        texts.push_back(keyboard->Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"19", "19", "1", "184", "184"}));
    EXPECT_TRUE(keyboard->Done());
    EXPECT_FALSE(keyboard->WasCanceled());
}

TEST_F(OnScreenKeyboardTest, CancelAndReplacedKeyboards) {
    auto first = OnScreenKeyboard::Open("abc\xC3\xA9");
    OnScreenKeyboard::SetScript({{Kind::Backspace, ""}, {Kind::Cancel, ""}});
    OnScreenKeyboard::Step();
    EXPECT_EQ(first->Text(), "abc");
    OnScreenKeyboard::Step();
    EXPECT_TRUE(first->Done());
    EXPECT_TRUE(first->WasCanceled());

    first->SetActive(true);
    auto second = OnScreenKeyboard::Open("x");
    EXPECT_FALSE(first->Active());  // one keyboard at a time
    EXPECT_EQ(OnScreenKeyboard::Current(), second);
    second->SetActive(false);
    EXPECT_TRUE(second->WasCanceled());
}

}  // namespace
}  // namespace town::platform
