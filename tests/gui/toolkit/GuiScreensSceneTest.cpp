// The screens' headless scene: a screen with one button, the shipped demo dialog pushed over it
// with a row of four rewards, drawn by the null renderer at its detail level and played through
// touch scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/screens/ScreenHooks.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/ZN2DRectangle.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/TapButton.h"
#include "gui/toolkit/widgets/TwoShadeButton.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/ScriptedInput.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/RecordingButtonTaps.h"
#include "support/RecordingDialogLogs.h"
#include "support/ScopedService.h"
#include "support/ShippedGuiContent.h"
#include "support/ToolkitCaches.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// The frame test reads this path and, in an update run, writes it as well, so both kinds of run
// work on one file under the source tree.
const std::string kGolden =
    std::string(TOWN_SOURCE_DIR) + "/tests/gui/toolkit/fixtures/frames/gui_screens.txt";

// The two recording services and the click handlers all append to trace_, so a test can check
// their order relative to one another. finalEvents_ is kept apart: it counts what arrives at the
// view's final dispatcher, which tells a tap the screens took from one that fell through them.
class GuiScreensSceneTest : public ::testing::Test {
  protected:
    // Content, hooks and recorders go in before the host and the scene, so buttons and dialogs
    // built later find them in place. A fatal assertion here or in Build() makes GoogleTest skip
    // the test body, though one in Build() merely returns to this method and the last three frames
    // still run.
    void SetUp() override {
        UseShippedGuiContent();
        InstallScreenHooks();
        taps_.emplace(std::make_unique<RecordingButtonTaps>(
            [this](const std::string& line) { trace_.push_back(line); }));
        dialogLogs_.emplace(std::make_unique<RecordingDialogLogs>(
            [this](const std::string& line) { trace_.push_back(line); }));
        auto renderer = std::make_unique<platform::NullRenderer>(true);
        // Taken before the move below, which leaves the unique_ptr empty; FrameBody() reads the
        // frame text through this pointer.
        renderer_ = renderer.get();
        renderer_->SetRecordingDetail(true);
        host_ = std::make_unique<platform::EngineHost>(clock_, std::move(renderer));
        view_ = GUIMainView::GetInstance();
        ASSERT_NE(view_, nullptr);
        host_->Run(1);  // the library loads its atlases and fonts as it starts
        view_->FinalEventListener.AddListener(EventDispatcher<Quen::ZNEvent&>::ListenerType::Keyed(
            this, [this](Quen::ZNEvent&) { ++finalEvents_; }));
        gui_ = KXGUI::GetInstance();
        Build();
        host_->Run(3);
    }
    void TearDown() override {
        // The host goes down first, while the recorders and the shipped content are still in place
        // for anything its shutdown calls.
        host_.reset();
        taps_.reset();
        dialogLogs_.reset();
        ForgetShippedGuiContent();
    }

    // Needs a started library, because the button's sprite is looked up in the atlases; SetUp()
    // therefore runs one frame before calling this. The push order matters too: the back screen
    // goes in first so that the dialog lies over it.
    void Build() {
        // The screen behind: one button that the dialog's window covers.
        back_ = KXGUIScreen::Create(nullptr, &session_);
        back_->sceneObject()->SetName("BackScreen");
        back_->tform()->SetLocalPosition(Vector3(0.0f, 0.0f, 5.0f));
        auto object = platform::SceneObject::Create("back_button");
        // The object stays inactive until its sprite, size, body and button are all set, so it
        // goes live complete and not half configured.
        object->SetActive(false);
        object->SetLayer(platform::LayerMask::kGui);
        object->SetParent(back_->sceneObject(), false);
        object->transform().SetLocalPosition(Vector3(-2.5f, 1.0f, 0.0f));
        auto sprite = object->AddComponent<ZNAtlasSprite>();
        sprite->size = Vector2(160, 64);
        sprite->sprite = sprite->LoadSpriteFromAtlas("btn_blue.png", 0, view_->Library());
        object->AddComponent<ZN2DRectangle>()->size = Vector2(160, 64);
        object->AddComponent<TapButton>();
        backButton_ = object->AddComponent<KXGUIButton>();
        object->SetActive(true);
        backButton_->AddClickEvent([this] { trace_.push_back("back"); });
        gui_->PushGUIScreen(back_.get());

        // The cast gives null both when the template yields nothing and when its root is of
        // another type, and the assertion below catches either case.
        dialog_ = std::dynamic_pointer_cast<KXGUIModalDialog>(
            KXGUI::InstantiateTemplate("Prefabs/GUI/Screens/DemoDialog"));
        ASSERT_NE(dialog_, nullptr);
        // The back screen received the session through Create(); a dialog made from a template
        // needs it set by hand, and before the push.
        dialog_->session = &session_;
        gui_->PushGUIScreen(dialog_.get());
        okay_ = std::dynamic_pointer_cast<KXGUIButton>(dialog_->FindChild("okay_button"));
        pulse_ = std::dynamic_pointer_cast<KXGUIPulseButton>(dialog_->FindChild("pulse_button"));
        ASSERT_NE(okay_, nullptr);
        ASSERT_NE(pulse_, nullptr);
        dialog_->AttachActionToButton(okay_.get(), [this] { trace_.push_back("action"); });
        for (const char* icon : {"RecipeIcon.png", "MovieIcon.png", "lock.png", "toggle_on.png"})
            dialog_->AddItem(icon, 25, "");
        // Called once all four rewards are in, since the row's width depends on how many there
        // are.
        dialog_->CenterRewards();
    }

    // The screen pixel (from the bottom left) at the centre of an element's own sprite.
    Vector2 CentreOf(KXGUIElement& element) {
        // The element must carry a ZNSprite. Its bounds are used and not the node's position, so
        // the tap hits the middle of the drawn quad even where the node is not at its centre.
        Vector3 p = view_->WorldToScreen(
            element.sceneObject()->GetComponent<ZNSprite>()->GetBounds().center);
        return Vector2(p.x, p.y);
    }
    // Builds one event of the JSON script. Touch("down", 0.1, Vector2(20, 20)) gives {"time": 0.1,
    // "touch": "down", "finger": 0, "x": 20, "y": 20}.
    static std::string Touch(const char* phase, double time, Vector2 at) {
        std::ostringstream out;
        out << R"({"time": )" << time << R"(, "touch": ")" << phase << R"(", "finger": 0, "x": )"
            << at.x << R"(, "y": )" << at.y << "}";
        return out.str();
    }
    // Plays a tap from now and runs two more frames.
    void TapAt(Vector2 at) {
        auto script = platform::ScriptedInput::Parse(
            "[" + Touch("down", 0.1, at) + "," + Touch("up", 0.2, at) + "]", "scene script");
        std::vector<platform::InputEvent> shifted = script.Events();
        // Script times count from zero while the engine's clock has already advanced. With the
        // clock at 2.0, the press at 0.1 moves to 2.1 and the release at 0.2 to 2.2, which lets
        // one test play several taps.
        for (auto& e : shifted) e.time += host_->engine().unscaledTime();
        auto source = std::make_shared<platform::ScriptedInput>(shifted);
        host_->SetInputSource(source);
        while (!source->Finished()) host_->Run(1);
        host_->Run(2);
    }
    // A button without a rectangle counts as untouchable, the same as one whose rectangle is
    // disabled.
    bool BodyOn(KXGUIButton& button) {
        auto body = button.sceneObject()->GetComponent<ZN2DRectangle>();
        return body && body->enabled();
    }
    // Drops the first line of the frame text. Were there no line break, find() would return npos,
    // npos + 1 would wrap to 0, and the whole text would come back.
    std::string FrameBody() const {
        const std::string& text = renderer_->FrameText();
        return text.substr(text.find('\n') + 1);
    }

    std::optional<ScopedService<ButtonTapService>> taps_;
    std::optional<ScopedService<DialogLogService>> dialogLogs_;
    LogCapture logs_;
    Session session_;
    platform::NullRenderer* renderer_ = nullptr;
    // Time moves by a fixed step per frame, so the taps and the pulse play out the same way
    // however fast the machine runs.
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    GUIMainView* view_ = nullptr;
    KXGUI* gui_ = nullptr;
    std::shared_ptr<KXGUIScreen> back_;
    std::shared_ptr<KXGUIButton> backButton_;
    std::shared_ptr<KXGUIModalDialog> dialog_;
    std::shared_ptr<KXGUIButton> okay_;
    std::shared_ptr<KXGUIPulseButton> pulse_;
    std::vector<std::string> trace_;
    int finalEvents_ = 0;
};

TEST_F(GuiScreensSceneTest, FrameListsEveryDrawAsTheGoldenDoes) {
    ASSERT_EQ(dialog_->rewards.size(), 4u);
    for (const auto& entry : dialog_->rewards)
        EXPECT_EQ(entry.lock()->tform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    std::string frame = FrameBody();
    // The temporary stream closes at the end of this statement, so the read below sees the new
    // contents and an update run compares the frame with itself. A missing file reads as empty
    // text and fails the comparison.
    if (std::getenv("TOWN_UPDATE_GOLDEN")) std::ofstream(kGolden) << frame;
    std::ifstream in(kGolden);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(frame, golden.str());
}

TEST_F(GuiScreensSceneTest, ATapOnOkayRunsTheDialogAnalyticsTheHooksTheActionThenTheReset) {
    TapAt(CentreOf(*okay_));
    // One tap leaves four entries, and comparing the whole vector checks their order as well as
    // that nothing else was recorded.
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"dialog KXGUIModalDialog okay_button", "bt okay_button",
                                        "uiInteraction DemoDialog_okay button tap", "action"}));
    EXPECT_EQ(okay_->sceneObject()->GetComponent<TwoShadeButton>()->buttonState,
              TwoShadeButton::BUTTON_STATE::IDLE);
    EXPECT_EQ(finalEvents_, 0);
}

TEST_F(GuiScreensSceneTest, ATapOnTheDialogsEmptyPartsReachesNothingBehindIt) {
    // Over the covered button, then outside the window, where only the background lies.
    TapAt(CentreOf(*backButton_));
    // A point close to the bottom left corner, clear of the dialog's window.
    TapAt(Vector2(20.0f, 20.0f));
    EXPECT_TRUE(trace_.empty());
    EXPECT_EQ(finalEvents_, 0);
    // Without the dialog both taps arrive.
    dialog_->Close();
    host_->Run(1);
    TapAt(CentreOf(*backButton_));
    TapAt(Vector2(20.0f, 20.0f));
    // The first tap accounts for both entries. The second finds no button, adds nothing here and
    // shows up in finalEvents_ instead.
    EXPECT_EQ(trace_, (std::vector<std::string>{"back", "bt back_button"}));
    EXPECT_GT(finalEvents_, 0);
}

TEST_F(GuiScreensSceneTest, AWhitelistedOkayLeavesEveryOtherButtonUntouchableUntilItLeaves) {
    gui_->WhitelistElement(okay_.get());
    EXPECT_TRUE(BodyOn(*okay_));
    EXPECT_FALSE(BodyOn(*pulse_));
    EXPECT_FALSE(BodyOn(*backButton_));
    // Read while the whitelist has the button's body switched off, to show further down that
    // lifting the whitelist does not alter the size.
    const Vector2 restingSize = pulse_->RestingSize;
    TapAt(CentreOf(*pulse_));
    EXPECT_EQ(pulse_->Pulser()->Size(), Vector2(1, 1));  // no pulse was asked for
    TapAt(CentreOf(*okay_));
    EXPECT_EQ(trace_.back(), "action");
    gui_->UnWhitelistElement(okay_.get());
    EXPECT_TRUE(BodyOn(*pulse_));
    EXPECT_TRUE(BodyOn(*backButton_));
    EXPECT_EQ(pulse_->RestingSize, restingSize);
}

TEST_F(GuiScreensSceneTest, APulseButtonTapGrowsItsQuadAndRestoresIt) {
    auto sprite = pulse_->sceneObject()->GetComponent<ZNSprite>();
    auto width = [&] { return sprite->CurrentMesh()->bounds().size().x; };
    const float resting = width();
    // TapAt() is not used because it runs its frames without a chance to measure between them, and
    // the widest moment would be missed.
    auto script =
        platform::ScriptedInput::Parse("[" + Touch("down", 0.05, CentreOf(*pulse_)) + "," +
                                           Touch("up", 0.1, CentreOf(*pulse_)) + "]",
                                       "pulse script");
    std::vector<platform::InputEvent> shifted = script.Events();
    for (auto& e : shifted) e.time += host_->engine().unscaledTime();
    host_->SetInputSource(std::make_shared<platform::ScriptedInput>(shifted));
    float widest = resting;
    // Twelve steps of 0.1 cover 1.2 units of time: the tap, the growth and the return to rest.
    for (int frame = 0; frame < 12; ++frame) {
        host_->Run(1);
        widest = std::max(widest, width());
    }
    // A quad resting at width 2 must pass 2.6 at some sampled frame, then end at 2 again.
    EXPECT_GT(widest, resting * 1.3f);
    EXPECT_FLOAT_EQ(width(), resting);
}

}  // namespace
}  // namespace town::test
