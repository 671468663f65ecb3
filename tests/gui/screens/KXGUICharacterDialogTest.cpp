// The character chat over the demo template, on fake time: the empty list, the wrap to the
// bubble, typing with the blanks, skip and the back key, the same speaker twice, and a change
// of speaker that brings the skip button back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "support/NewGameTest.h"

namespace town::test {
namespace {

// The portrait name is all that tells one speaker from another in these prompts: two lines in a
// row with kMayor count as the same speaker, kMayor followed by kBaker as a change.
constexpr const char* kMayor = "portrait_mayor.png";
constexpr const char* kBaker = "RecipeIcon.png";

struct Line {
    const char* speaker;
    std::string text;
};

// Turns the lines into the list of dictionaries the dialog reads, in the same order. No lines give
// an empty list, not a null one.
ListPtr Prompts(const std::vector<Line>& lines) {
    ListPtr list = List::Create(ListKind::Any);
    for (const Line& line : lines) {
        DictPtr prompt = Dictionary::Create();
        prompt->Set("character_icon", Value(line.speaker));
        prompt->Set("text", Value(line.text));
        list->Add(Value(prompt));
    }
    return list;
}

// Cuts the text at each '|' and keeps empty pieces: "a|b" gives two lines, "a|" gives "a" and an
// empty one, and an empty text gives one empty line. The wrap test relies on this to notice a
// doubled or trailing break.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '|')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }
    return lines;
}

class KXGUICharacterDialogTest : public NewGameTest {
  protected:
    void SetUp() override {
        StartNewGame("chatter", R"({"do": "chat"})");
        // Dialogs the new game already holds are cleared before the test adds its own chat to the
        // layer.
        TheGame().dialogPackageManager->ClearDialogs(TheGame());
        layer_ = KXUIBuilder::MakeAndPushScratchLayer(&TheSession());
    }
    // Releases whatever screen is on top, so a test must leave nothing pushed above the scratch
    // layer. The chats are added to that layer, not pushed as screens of their own.
    void TearDown() override { KXUIBuilder::ReleaseTopScreen(); }
    // The chat over the lines, with the pages it reports.
    std::shared_ptr<KXGUICharacterDialog> Chat(const std::vector<Line>& lines) {
        // Every chat of a test reports into the same vector through the callback below. Clearing
        // it here makes the pages those of the new chat, provided an earlier one has stopped
        // reporting.
        pages_.clear();
        return KXUIBuilder::MakeAndAddDialogSequence(
            layer_.get(), &TheSession(), Prompts(lines),
            [this](int32_t page) { pages_.push_back(page); });
    }
    // Frames until the line is typed whole, at most `limit`.
    void UntilTyped(KXGUICharacterDialog& chat, int limit = 400) {
        // The flag is also false before typing begins, so an empty label counts as not ready yet.
        // Text left over from the previous line would pass for a finished one, which is why a
        // change of speaker is awaited with UntilPage first.
        for (int i = 0; i < limit && (chat.currentlyTyping || chat.dialogText->Text().empty()); ++i)
            Frames(1);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_FALSE(chat.currentlyTyping);
    }
    // Frames until the page is reported, at most 40.
    void UntilPage(int32_t page) {
        // Only the latest page is compared, so earlier reports do not matter. The check for an
        // empty vector comes first because back() needs an element.
        for (int i = 0; i < 40 && (pages_.empty() || pages_.back() != page); ++i) Frames(1);
        ASSERT_EQ(pages_.back(), page);
    }
    static void Tap(KXGUICharacterDialog& chat) { chat.skipButton->MockClick(); }

    std::shared_ptr<KXGUIScreen> layer_;
    std::vector<int32_t> pages_;
};

TEST_F(KXGUICharacterDialogTest, AnEmptyListSlidesOutAtOnceAndReportsTheEnd) {
    std::shared_ptr<KXGUICharacterDialog> chat = Chat({});
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(pages_.empty()) << "the end comes after the slide-out";
    Frames(4);
    // The end is reported as page -1. With no line to show, no page 0 comes before it.
    EXPECT_EQ(pages_, std::vector<int32_t>{-1});
    EXPECT_FALSE(chat->IsActive());
    EXPECT_EQ(chat->dialogIndex, 0);
}

TEST_F(KXGUICharacterDialogTest, LinesWrapAtTheLastBlankBeforeTheBubblesEdgeAndNeverInsideAWord) {
    // Sixty wide letters without a blank, so the wrap has no place to break inside a run that the
    // bubble cannot hold.
    const std::string longWord(60, 'w');
    const struct {
        const char* name;
        std::string text;
        bool breaks;
    } cases[] = {
        {"a line that fits", "Hello there!", false},
        {"a long line",
         "The baker has found an old cookbook behind the oven and wants to try "
         "every recipe in it before the market opens tomorrow morning.",
         true},
        {"a word wider than the bubble", "Look: " + longWord + " and more words after it", true},
        {"a break of the author's own",
         "Two lines:|the second one is long enough to wrap in the "
         "bubble once more, a long word " +
             longWord + " and done",
         true},
    };
    // A one-letter line is enough to get a dialog. The cases write localizedPrompt themselves and
    // call AdjustText directly, and no frame runs in between, so typing does not touch the label.
    std::shared_ptr<KXGUICharacterDialog> chat = Chat({{kMayor, "x"}});
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(chat->dialogBoundary, nullptr);
    const int width = chat->dialogBoundary->Width();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chat->localizedPrompt = c.text;
        chat->AdjustText();
        // A break takes the place of a blank, one character for one, so the length stays the same.
        // The comparison by index below depends on that.
        ASSERT_EQ(chat->localizedPrompt.size(), c.text.size());
        for (size_t i = 0; i < c.text.size(); ++i)
            if (chat->localizedPrompt[i] != c.text[i]) {
                EXPECT_TRUE(c.text[i] == ' ' && chat->localizedPrompt[i] == '|')
                    << "only blanks become breaks, at " << i;
            }
        EXPECT_EQ(chat->localizedPrompt.find('|') != std::string::npos, c.breaks);
        // The label's own wrap, which lays out the whole text so far, breaks alike.
        chat->dialogText->Text(c.text);
        chat->dialogText->AdjustText(chat->dialogBoundary);
        EXPECT_EQ(chat->localizedPrompt, chat->dialogText->Text());
        for (const std::string& line : Split(chat->localizedPrompt)) {
            // Every word stays whole; a line over the width is one that holds the long word.
            EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "no empty line";
            // The label now serves as a ruler for one line at a time, which overwrites its text;
            // the comparison of the two wraps therefore has to come before this loop.
            chat->dialogText->Text(line);
            // A line with the long word may be wider than the bubble, since breaking is allowed
            // only at blanks. All other lines must fit.
            if (line.find(longWord) == std::string::npos) {
                EXPECT_LE(chat->dialogText->Width(), width) << line;
            }
        }
    }
}

TEST_F(KXGUICharacterDialogTest, TypingGoesALetterAStepWithTheBlanksAfterItTypedTogether) {
    // The two blanks after "Hi" make the largest step: the label goes from "H" to "Hi" with both
    // blanks, three characters at once.
    std::shared_ptr<KXGUICharacterDialog> chat =
        Chat({{kMayor, "Hi  there, a long line that surely wraps in the bubble at least once."}});
    ASSERT_NE(chat, nullptr);
    for (int i = 0; i < 20 && !chat->currentlyTyping; ++i) Frames(1);
    ASSERT_TRUE(chat->currentlyTyping);
    EXPECT_EQ(pages_, std::vector<int32_t>{0});
    // The prompt already holds its breaks when typing starts, so the text typed so far can be
    // compared with it as a plain prefix.
    const std::string whole = chat->localizedPrompt;
    ASSERT_NE(whole.find('|'), std::string::npos);
    size_t last = 0;
    int steps = 0;
    // The step limit ends the loop if typing never finishes; the comparison after the loop then
    // fails.
    while (chat->currentlyTyping && steps < 400) {
        Frames(1);
        ++steps;
        const std::string shown = chat->dialogText->Text();
        ASSERT_EQ(whole.compare(0, shown.size(), shown), 0) << "typed from the start";
        // A fully typed line has no next character to look at, so it is left out of this check.
        if (shown.size() < whole.size()) {
            const char next = whole[shown.size()];
            EXPECT_TRUE(next != ' ' && next != '|')
                << "paused on a blank after \"" << shown << "\"";
        }
        // Three is the letter "i" with its two blanks. The subtraction is unsigned, so text that
        // became shorter would give a huge number and fail here too.
        EXPECT_LE(shown.size() - last, 3u) << "a letter and its blanks a step";
        last = shown.size();
    }
    EXPECT_EQ(chat->dialogText->Text(), whole);
}

TEST_F(KXGUICharacterDialogTest, SkipCompletesTheLineThenMovesOnAndClosesAfterTheLast) {
    const struct {
        const char* name;
        bool backKey;
    } cases[] = {{"skip button", false}, {"back key", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both lines have the same speaker, so the second press reaches page 1 at once, with no
        // slide between them.
        std::shared_ptr<KXGUICharacterDialog> chat =
            Chat({{kMayor, "The first line is rather long to type."}, {kMayor, "Second."}});
        ASSERT_NE(chat, nullptr);
        for (int i = 0; i < 20 && !chat->currentlyTyping; ++i) Frames(1);
        Frames(2);
        ASSERT_TRUE(chat->currentlyTyping);
        // The line must still be incomplete here, because a press on a complete line moves on
        // instead of completing it.
        ASSERT_LT(chat->dialogText->Text().size(), chat->localizedPrompt.size());
        auto press = [&] {
            // The back key case runs the skip action itself, without going through the button;
            // both ways must give the same results.
            if (c.backKey)
                (*chat->m_pSkipAction)();
            else
                Tap(*chat);
        };
        press();
        EXPECT_FALSE(chat->currentlyTyping);
        EXPECT_EQ(chat->dialogText->Text(), chat->localizedPrompt);
        EXPECT_EQ(chat->dialogIndex, 0);
        press();
        EXPECT_EQ(chat->dialogIndex, 1);
        EXPECT_EQ(pages_, (std::vector<int32_t>{0, 1}));
        press();  // the second line is shown whole
        press();  // past the last
        Frames(4);
        EXPECT_EQ(pages_, (std::vector<int32_t>{0, 1, -1}));
        EXPECT_FALSE(chat->IsActive());
        // The next case clears pages_ and adds its own chat to the same layer, so this one is
        // closed first and given a frame.
        chat->Close();
        Frames(1);
    }
}

TEST_F(KXGUICharacterDialogTest, TheSameSpeakerTwiceChangesOnlyTheText) {
    std::shared_ptr<KXGUICharacterDialog> chat =
        Chat({{kMayor, "One."}, {kMayor, "Two, by the same speaker."}});
    ASSERT_NE(chat, nullptr);
    UntilTyped(*chat);
    // Taken once the line is typed, when the slide-in is over, so it is the place where the
    // portrait rests.
    const platform::Vector3 resting = chat->characterIcon->tform()->localPosition();
    Tap(*chat);
    EXPECT_EQ(pages_, (std::vector<int32_t>{0, 1})) << "the text starts at once";
    EXPECT_TRUE(chat->skipButton->IsActive()) << "no slide-out";
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        EXPECT_EQ(chat->characterIcon->tform()->localPosition().x, resting.x);
    }
    UntilTyped(*chat);
    // The text can be compared as written because it fits the bubble; a wrapped line would hold
    // '|' in place of a blank.
    EXPECT_EQ(chat->dialogText->Text(), "Two, by the same speaker.");
}

// The demo template keeps the skip button beside the bubble, nested under neither the portrait
// nor the bubble: after the slide-out of a change of speaker only the slide-in shows it again.
TEST_F(KXGUICharacterDialogTest, AChangeOfSpeakerBringsTheSkipButtonBackSoTheChatGoesOn) {
    std::shared_ptr<KXGUICharacterDialog> chat =
        Chat({{kMayor, "Hello."}, {kBaker, "Good morning!"}, {kMayor, "Bye."}});
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->skipButton->sceneObject()->parent().get(), chat->sceneObject());
    UntilTyped(*chat);
    Tap(*chat);
    Frames(1);
    EXPECT_FALSE(chat->skipButton->IsActive()) << "hidden by the slide-out";
    // The label may still show "Hello." during the slides, which UntilTyped would take for a
    // finished line, so the page is awaited first.
    UntilPage(1);
    UntilTyped(*chat);
    EXPECT_EQ(pages_, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(chat->skipButton->IsActive());
    // The slide-in has to end exactly at the stored position, not just near it.
    EXPECT_EQ(chat->characterIcon->tform()->localPosition().x, chat->characterPosition.x);
    Tap(*chat);
    UntilPage(2);
    UntilTyped(*chat);
    Tap(*chat);
    Frames(4);
    EXPECT_EQ(pages_, (std::vector<int32_t>{0, 1, 2, -1}));
}

// A tap while the first portrait still slides in moves on; the slide's end types that later
// line, not the first one again.
TEST_F(KXGUICharacterDialogTest, ASkipDuringTheSlideMovesOnAndTheSlidesEndKeepsTheLaterLine) {
    std::shared_ptr<KXGUICharacterDialog> chat = Chat({{kMayor, "First."}, {kMayor, "Second."}});
    ASSERT_NE(chat, nullptr);
    // One frame starts the slide-in but does not finish it, so no page has been reported when the
    // tap comes.
    Frames(1);
    ASSERT_TRUE(pages_.empty());
    Tap(*chat);
    EXPECT_EQ(chat->dialogIndex, 1);
    UntilTyped(*chat);
    // These extra frames give the end of the slide time to pass. If it typed the first line again,
    // the pages or the text below would show it.
    Frames(6);
    // Page 0 is missing because the first line never began typing.
    EXPECT_EQ(pages_, std::vector<int32_t>{1});
    EXPECT_EQ(chat->dialogText->Text(), "Second.");
}

}  // namespace
}  // namespace town::test
