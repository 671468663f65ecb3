// Text prompts: how the anchor and the text are read and written back, and how every prompt
// shares the one bubble widget, follows its anchor and is taken off again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "guidance/GuidanceFixture.h"
#include "guidance/SessionActionTextPromptTemplate.h"
#include "guidance/SessionActionUiHelper.h"
#include "guidance/TextPrompt.h"
#include "guidance/TextPromptSpawn.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::Vector3;
using Anchor = TextPrompt::Anchor;

// The anchors stand apart and each has its own offset, so a position tells which was taken.
constexpr const char* kWidget = R"({
  "name": "TextPrompt",
  "components": [{"type": "SessionActionTextPromptTemplate", "fields": {"ZDepth": 0.1,
    "TopOffset": [0, -0.5], "CenterOffset": [0.25, 0], "BottomOffset": [0, 0.5]}}],
  "children": [
    {"name": "top", "transform": {"position": [0, 3, 0]}, "components": [{"type": "KXGUIElement"}]},
    {"name": "center", "components": [{"type": "KXGUIElement"}]},
    {"name": "bottom", "transform": {"position": [0, -3, 0]},
     "components": [{"type": "KXGUIElement"}]},
    {"name": "speech_bubble",
     "components": [{"type": "ZN2DRectangle"}, {"type": "TapButton"}, {"type": "KXGUIButton"}],
     "children": [
       {"name": "label", "components": [{"type": "ZNTextSprite"}, {"type": "KXGUILabel"}]},
       {"name": "label_boundary", "components": [{"type": "KXGUIAtlasImage"}]}]}]
})";

// Each test gets the widget template in a temporary resources root and a screen to show prompts
// on. The spawned widget is state shared by all prompts and outlasts them, so it has to be removed
// before the next test or that test would start with an old bubble.
class TextPromptTest : public GuidanceFixture {
  protected:
    // The old root is saved before it is replaced, and the cache is cleared after the switch so
    // that the template is loaded from the temporary folder. The log is cleared last, so that
    // nothing logged during setup can satisfy a later check.
    void SetUp() override {
        GuidanceFixture::SetUp();
        savedRoot_ = platform::Folders::ResourcesRoot();
        temp_.Write("Prefabs/GUI/Widgets/TextPrompt.template", kWidget);
        platform::Folders::SetResourcesRoot(temp_.Join(""));
        platform::Resources::Clear();
        hud_ = Root<KXGUIScreen>("hud");
        log_.ClearLines();
    }
    void TearDown() override {
        // The widget outlives its prompts; each test makes its own.
        if (auto widget = TextPromptSpawn::SharedWidget())
            platform::SceneObject::DestroyImmediate(widget->sceneObject());
        // Once the root is back the cache is cleared again, so that a template loaded from the
        // temporary folder is not handed to a later test.
        platform::Folders::SetResourcesRoot(savedRoot_);
        platform::Resources::Clear();
        Language::Reset();
        GuidanceFixture::TearDown();
    }

    // The anchor goes in as raw JSON, quotes included, so that a number such as 1 can be given as
    // well as a name. The last argument is raw too and has to start with a comma, as in
    // ,"postpone":2 which lands just before the closing brace.
    static std::string PromptStep(const std::string& text, const std::string& anchor,
                                  const std::string& more = "") {
        return R"({"type":"text_prompt","text":")" + text + R"(","anchor":)" + anchor + more + "}";
    }
    // The result is null both when the factory builds nothing and when it builds another kind of
    // step.
    static std::shared_ptr<const TextPrompt> Prompt(const std::string& json) {
        return std::dynamic_pointer_cast<const TextPrompt>(Step(json));
    }
    // The run is marked requested by hand and then handled once on the given screen. The check is
    // an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<SessionActionTracker> Shown(const std::string& json, KXGUIScreen& screen) {
        auto step = Prompt(json);
        EXPECT_NE(step, nullptr);
        auto run = Run(step);
        run->MarkRequested();
        step->Handle(session_, *run, &screen);
        return run;
    }
    // The result is the anchor's position plus the offset of that anchor, with ZDepth as z. For
    // the top anchor y is 3 - 0.5, which gives (0, 2.5, 0.1).
    static Vector3 BubbleAt(SessionActionTextPromptTemplate& widget) {
        return widget.Frame()->sceneObject()->transform().localPosition();
    }

    TempFolder temp_;
    std::string savedRoot_;
    std::shared_ptr<KXGUIScreen> hud_;
};

TEST_F(TextPromptTest, TheAnchorIsReadInAnyLetterCaseAndAnythingElseIsBottomWithAnError) {
    struct Case {
        const char* anchor;
        Anchor expected;
        bool error;
    };
    const Case cases[] = {
        {R"("top")", Anchor::Top, false},       {R"("CENTER")", Anchor::Center, false},
        {R"("Bottom")", Anchor::Bottom, false}, {R"("left")", Anchor::Bottom, true},
        {"1", Anchor::Center, false},  // the written form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        // The row for 1 comes right after the row for left, so without this clear it would still
        // find the error of that row.
        log_.ClearLines();
        auto step = Prompt(PromptStep("Hello", c.anchor));
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->Position(), c.expected);
        EXPECT_EQ(log_.Contains(platform::LogLevel::Error,
                                "Error parsing TextPrompt SessionAction. Could not parse "
                                "value(left) for key(anchor).\nValid types are: top, center, "
                                "bottom"),
                  c.error);
    }
    // Both keys are required. An unknown anchor falls back to Bottom, but a missing one gives no
    // step at all.
    EXPECT_EQ(Step(R"({"type":"text_prompt","text":"Hello"})"), nullptr);
    EXPECT_EQ(Step(R"({"type":"text_prompt","anchor":"top"})"), nullptr);
}

TEST_F(TextPromptTest, AKeyIsShownInTheLanguageOfTheMomentTheStepWasRead) {
    Language::SetCurrentSheet({{"!!WELCOME", "Welcome"}});
    auto step = Prompt(PromptStep("!!WELCOME", R"("top")"));
    // The sheet changes between reading and showing. If the key were looked up when the bubble
    // appears, the label would say Willkommen.
    Language::SetCurrentSheet({{"!!WELCOME", "Willkommen"}});
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Text(), "Welcome");
    auto run = Run(step);
    run->MarkRequested();
    step->Handle(session_, *run, hud_.get());
    auto widget = TextPromptSpawn::SharedWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Label()->Text(), "Welcome");
}

TEST_F(TextPromptTest, EveryAnchorWritesAndReadsBackTheSameStep) {
    for (const char* anchor : {R"("top")", R"("center")", R"("bottom")"}) {
        SCOPED_TRACE(anchor);
        auto step = Prompt(PromptStep("Tap me", anchor, R"(,"sound":"Accept","postpone":2)"));
        ASSERT_NE(step, nullptr);
        // The two written forms are compared with each other and not with the input, because an
        // anchor given as a name may be written as a number.
        const std::string written = Json::Write(Value(step->ToDict()));
        auto again = Step(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Json::Write(Value(again->ToDict())), written);
    }
    EXPECT_NE(Prompt(PromptStep("Hi", R"("center")"))
                  ->ToString()
                  .find("TextPrompt:(position=Center, text=Hi)"),
              std::string::npos);
}

TEST_F(TextPromptTest, APromptShowsOnTheFirstScreenOfAPassAndATapOnTheBubbleSucceedsIt) {
    auto other = Root<KXGUIScreen>("other");
    auto step = Prompt(PromptStep("Hello", R"("bottom")"));
    auto run = Run(step);
    run->MarkRequested();
    // Both screens are offered in one pass. The first in the list takes the prompt, and the second
    // must stay unmarked.
    SessionActionUiHelper::HandleCommonSessionActions(session_, {hud_, other}, *run);
    EXPECT_EQ(run->Status(), Status::STARTED);
    auto widget = TextPromptSpawn::SharedWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->sceneObject()->transform().parent(), &hud_->sceneObject()->transform());
    EXPECT_TRUE(hud_->UsedInSessionAction());
    EXPECT_FALSE(other->UsedInSessionAction());
    // The bottom anchor stands at y -3 and its offset adds 0.5, which gives -2.5; z is the
    // template's ZDepth.
    EXPECT_EQ(BubbleAt(*widget), Vector3(0.0f, -2.5f, 0.1f));
    widget->Frame()->MockClick();
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
    // The tap has already ended the run, but the widget is hidden and taken off the screen when
    // the manager steps the spawn.
    Manager().OnUpdate(game_);
    EXPECT_FALSE(widget->IsActive());
    EXPECT_NE(widget->sceneObject()->transform().parent(), &hud_->sceneObject()->transform());
    // A tap after the end changes nothing.
    widget->Frame()->MockClick();
    EXPECT_EQ(run->Status(), Status::FINISHED_SUCCESS);
}

TEST_F(TextPromptTest, TwoPromptsInARowShareOneWidgetWithOnlyTheSecondsTapListener) {
    auto first = Shown(PromptStep("One", R"("top")"), *hud_);
    auto widget = TextPromptSpawn::SharedWidget();
    ASSERT_NE(widget, nullptr);
    widget->Frame()->MockClick();
    ASSERT_EQ(first->Status(), Status::FINISHED_SUCCESS);
    // The next step starts in the pass before the first prompt's spawn is stepped, as a
    // sequence moves on: the first one ending then leaves the widget to the second.
    auto second = Shown(PromptStep("Two", R"("center")"), *hud_);
    // This steps the spawn of the finished first prompt while the second is showing. Its cleanup
    // must not hide the widget or detach what now belongs to the second.
    Manager().OnUpdate(game_);
    EXPECT_EQ(TextPromptSpawn::SharedWidget(), widget);
    EXPECT_TRUE(widget->IsActive());
    EXPECT_EQ(widget->Label()->Text(), "Two");
    EXPECT_EQ(BubbleAt(*widget), Vector3(0.25f, 0.0f, 0.1f));
    // Two listeners here would mean that the first prompt had left its own behind on the shared
    // button.
    EXPECT_EQ(widget->Frame()->ClickEvents().size(), 1u);
    widget->Frame()->MockClick();
    EXPECT_EQ(second->Status(), Status::FINISHED_SUCCESS);
    Manager().OnUpdate(game_);
    EXPECT_FALSE(widget->IsActive());
}

TEST_F(TextPromptTest, InManualSuccessATapLeavesThePromptRunning) {
    auto step = Prompt(PromptStep("Wait", R"("top")"));
    // The tracker is built directly, since the third argument turns manual success on. The tap
    // then leaves the status at STARTED instead of finishing the run.
    auto run = std::make_shared<SessionActionTracker>(step, step->StartConditions(), true,
                                                      std::nullopt, false);
    run->MarkRequested();
    step->Handle(session_, *run, hud_.get());
    TextPromptSpawn::SharedWidget()->Frame()->MockClick();
    EXPECT_EQ(run->Status(), Status::STARTED);
}

TEST_F(TextPromptTest, TheBubbleFollowsItsAnchorEveryFrameAndAFailedPromptTakesNoTap) {
    auto run = Shown(PromptStep("Hello", R"("top")"), *hud_);
    auto widget = TextPromptSpawn::SharedWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(BubbleAt(*widget), Vector3(0.0f, 2.5f, 0.1f));
    // Moving the anchor while the prompt is up shows that the position is worked out again on
    // update: y becomes 2 - 0.5 = 1.5.
    widget->FindChild("top")->sceneObject()->transform().SetLocalPosition(Vector3(1, 2, 0));
    Manager().OnUpdate(game_);
    EXPECT_EQ(BubbleAt(*widget), Vector3(1.0f, 1.5f, 0.1f));
    // Putting the screen into the cache fails the run at once, before any update of the manager.
    hud_->OnPutIntoCache.FireEvent();
    EXPECT_EQ(run->Status(), Status::FINISHED_FAILURE);
    // The bubble is still up until the spawn is stepped; a tap on it now changes nothing.
    widget->Frame()->MockClick();
    EXPECT_EQ(run->Status(), Status::FINISHED_FAILURE);
}

}  // namespace
}  // namespace town::test
