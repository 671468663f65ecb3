// The state every new session starts in: the end-of-service screen over the frozen world view,
// whose button quits the app.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/CommonUtils.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/input/ScriptedInput.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/Sunset.h"
#include "support/LogCapture.h"
#include "support/QualitySettingsState.h"
#include "support/ShippedGuiContent.h"

namespace town::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// A headless host at 1280 x 720 over the shipped content, the GUI's atlases loaded.
class SunsetTest : public ::testing::Test {
  protected:
    // The shipped content is put in place before the host is built, and the view is looked up only
    // once the host exists. A missing view ends the set-up at the assertion, and the test body is
    // then skipped, so a test can use view_ without checking it.
    void SetUp() override {
        UseShippedGuiContent();
        host_ = std::make_unique<platform::EngineHost>(
            clock_, std::make_unique<platform::NullRenderer>(true));
        view_ = GUIMainView::GetInstance();
        ASSERT_NE(view_, nullptr);
        host_->Run(1);
    }
    // Takes things down in the reverse order of SetUp. The fixture's members would otherwise be
    // destroyed only after this method, with the session and the host still alive when the content
    // is forgotten.
    void TearDown() override {
        session_.reset();
        host_.reset();
        ForgetShippedGuiContent();
    }

    // A tap at the centre of the element's sprite, then two more frames.
    void Tap(KXGUIElement& element) {
        // The script wants screen positions, so the sprite's centre is converted from world space.
        // The element itself has to carry a ZNSprite.
        const Vector3 at = view_->WorldToScreen(
            element.sceneObject()->GetComponent<ZNSprite>()->GetBounds().center);
        // Times count from the host's present time, because frames have already run. At an
        // unscaled time of 0.3 the finger goes down at 0.4 and up at 0.5.
        auto touch = [&at, this](const char* phase, double time) {
            std::ostringstream out;
            out << R"({"time": )" << host_->engine().unscaledTime() + time << R"(, "touch": ")"
                << phase << R"(", "finger": 0, "x": )" << at.x << R"(, "y": )" << at.y << "}";
            return out.str();
        };
        auto source = std::make_shared<platform::ScriptedInput>(platform::ScriptedInput::Parse(
            "[" + touch("down", 0.1) + "," + touch("up", 0.2) + "]", "tap"));
        // The source is shared with the host so that the loop can still ask it whether both events
        // have been played.
        host_->SetInputSource(source);
        while (!source->Finished()) host_->Run(1);
        host_->Run(2);
    }
    // The cast is to a reference, so a state of another type registered under this name throws
    // std::bad_cast instead of giving a null to check.
    Session::Sunset& SunsetState() {
        return dynamic_cast<Session::Sunset&>(*Session::FindState("Sunset")->state);
    }

    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(0.1);
    std::unique_ptr<platform::EngineHost> host_;
    // Not owned: it comes from GUIMainView::GetInstance() and is used only while host_ lives.
    GUIMainView* view_ = nullptr;
    std::unique_ptr<Session> session_;
    LogCapture logs_;
};

TEST_F(SunsetTest, ANewSessionShowsTheEndOfServiceScreenWhoseButtonQuits) {
    // No state is asked for here, so the one checked below is the session's own choice.
    session_ = std::make_unique<Session>();
    host_->Run(1);

    EXPECT_STREQ(session_->TheState()->ToString(), "Session+Sunset");
    std::shared_ptr<KXGUIScreen> screen = SunsetState().sunsetScreen;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->name(), "SunsetScreen (Clone)");
    // Compared by address: another screen lying on top would fail this even if it looked the same.
    EXPECT_EQ(KXGUI::GetInstance()->PeekGUIScreen(), screen.get());
    EXPECT_TRUE(screen->IsActive());
    for (const char* shown : {"agegatebackground", "logo"}) {
        std::shared_ptr<KXGUIElement> child = screen->FindChild(shown);
        ASSERT_NE(child, nullptr) << shown;
        EXPECT_TRUE(child->sceneObject()->activeInHierarchy()) << shown;
    }
    std::shared_ptr<KXGUIElement> submit = screen->FindChild("submit");
    ASSERT_NE(submit, nullptr);

    // Checked before the tap, so that the request seen afterwards can only come from the frames
    // the tap ran.
    EXPECT_FALSE(host_->engine().quitRequested());
    Tap(*submit);
    EXPECT_TRUE(host_->engine().quitRequested());
}

TEST_F(SunsetTest, EnteringFreezesTheWorldViewBehindTheScreen) {
    session_ = std::make_unique<Session>();
    auto sceneCamera =
        platform::SceneObject::Create("world camera")->AddComponent<platform::Camera>();
    // The camera has to be in place and started before the state is entered, since entering is
    // what pauses it. KXCamera gets a bare pointer, and sceneCamera stays here for the checks.
    session_->TheCamera = std::make_shared<KXCamera>(sceneCamera.get());
    session_->TheCamera->StartCamera();

    // The change is requested and processed by hand with no host frame in between, so the checks
    // see the effect of entering alone.
    session_->ChangeState("Sunset", true);
    session_->ProcessStateChanges();

    EXPECT_TRUE(session_->TheCamera->ScreenBufferOn());
    EXPECT_FALSE(sceneCamera->enabled());
    EXPECT_EQ(session_->TheCamera->state, session_->TheCamera->states.at(KXCamera::State::Paused));
}

TEST_F(SunsetTest, AScreenReusedFromTheCacheComesBackShownWithItsFirstHandler) {
    QualitySettingsState quality;
    const struct {
        const char* name;
        CommonUtils::LevelOfDetail lod;
        bool reused;
        std::vector<std::string> taps;
    } cases[] = {
        {"kept from the standard level on", CommonUtils::LevelOfDetail::Standard, true, {"first"}},
        {"made anew below it", CommonUtils::LevelOfDetail::Low, false, {"second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This level is shared by the whole process, which is why the test ends by restoring it.
        CommonUtils::CurrentLevels.lod = static_cast<int32_t>(c.lod);
        // Both handlers refer to this vector, so a screen may be clicked only within its own case.
        std::vector<std::string> taps;
        KXUIBuilder::PushNewScreenContext();
        std::shared_ptr<KXGUIScreen> first =
            KXUIBuilder::MakeAndPushSunsetDialog([&taps] { taps.push_back("first"); });
        ASSERT_NE(first, nullptr);
        KXUIBuilder::ReleaseTopScreen();

        std::shared_ptr<KXGUIScreen> second =
            KXUIBuilder::MakeAndPushSunsetDialog([&taps] { taps.push_back("second"); });
        ASSERT_NE(second, nullptr);
        // The first screen is still held here, so a new one cannot land at its address, and equal
        // pointers do mean the same screen.
        EXPECT_EQ(second == first, c.reused);
        EXPECT_EQ(KXGUI::GetInstance()->PeekGUIScreen(), second.get());
        for (const char* shown : {"agegatebackground", "logo", "submit"})
            EXPECT_TRUE(second->FindChild(shown)->sceneObject()->activeInHierarchy()) << shown;
        std::dynamic_pointer_cast<KXGUIButton>(second->FindChild("submit"))->MockClick();
        // Comparing the whole list also proves a single call: a reused screen gives just "first",
        // the handler passed second being dropped.
        EXPECT_EQ(taps, c.taps);
        KXUIBuilder::ReleaseTopScreen();
    }
    quality.Restore();
}

}  // namespace
}  // namespace town::test
