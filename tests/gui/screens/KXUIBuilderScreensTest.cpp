// The screen builder's own small screens over the shipped content: the empty screen that owns a
// mode's input, the busy indicator, and the splash canvas fitted to its camera.
#include <gtest/gtest.h>

#include <memory>

#include "gui/screens/FitSplashToGUICamera.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIActivityIndicator.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"
#include "support/ScreenContexts.h"

namespace town::test {
namespace {

// Calls three of the builder's helpers against a live view and reads the results back from the
// objects they make: the screen stack, the current context, the view's final listeners, the child
// tree and a canvas. Some of that state is reached through statics and outlives a test body, so
// TearDown empties it. The stack is cleared directly rather than by releasing screens, and the
// contexts are forgotten last, after the base fixture has finished.
class KXUIBuilderScreensTest : public ContentViewFixture {
  protected:
    void TearDown() override {
        // The empty screen's listener was registered with a Session local to the test body. That
        // session is gone by now, so the listener must not stay where an event could still reach
        // it.
        view_->ClearFinalEventListener();
        KXGUI::GetInstance()->GUIScreenStack.clear();
        ContentViewFixture::TearDown();
        ForgetScreenContexts();
    }
};

TEST_F(KXUIBuilderScreensTest, TheEmptyScreenIsCountedAndTakesTheModesInput) {
    Session session;
    const auto context = KXUIBuilder::PushNewScreenContext();
    // The GUI stack holds its entries weakly, so the test keeps the returned pointer for as long
    // as it inspects the screen.
    std::shared_ptr<KXGUIScreen> screen =
        KXUIBuilder::MakeAndPushEmptyUI(&session, [](KXGUIEvent&, Session*) {});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(KXUIBuilder::PeekTopScreen(), screen.get());
    EXPECT_EQ(screen->session, &session);
    // The context was pushed just above with no layers, so 1 means that the helper counted its own
    // push exactly once.
    EXPECT_EQ(context->layers, 1);
    // The camera's listener and the mode's.
    EXPECT_EQ(view_->FinalEventListener.GetInvocationList().size(), 2u);
}

// The indicator comes stopped, tagged so that its screen's loads find it: a load shows it and
// the end of the load hides it again.
TEST_F(KXUIBuilderScreensTest, TheBusyIndicatorSitsInFrontOfItsParentStoppedAndFoundByItsTag) {
    // The parent is created but never pushed, which is why the screen count at the end can be 0.
    std::shared_ptr<KXGUIScreen> parent = KXGUIScreen::Create(nullptr, nullptr);
    std::shared_ptr<KXGUIActivityIndicator> indicator =
        KXUIBuilder::MakeActivityIndicator(parent.get());
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->tform()->parent(), parent->tform());
    EXPECT_EQ(indicator->tform()->localPosition(), platform::Vector3(0.0f, 0.0f, 24.0f));
    // Visible and IsActive are separate states. A stopped indicator is itself not visible, while
    // its icon stays visible but inactive.
    EXPECT_FALSE(indicator->Visible());
    ASSERT_NE(indicator->icon, nullptr);
    ASSERT_NE(indicator->text, nullptr);
    EXPECT_TRUE(indicator->icon->Visible());
    EXPECT_FALSE(indicator->icon->IsActive());
    EXPECT_FALSE(indicator->text->IsActive());
    // The lookup has to succeed while the indicator is stopped, because a load must find it before
    // it can start it.
    EXPECT_EQ(parent->FindChildSessionActionId("ActivityIndicator", false), indicator);
    indicator->StartActivityIndicator();
    EXPECT_TRUE(indicator->text->IsActive());
    indicator->StopActivityIndicator();
    EXPECT_FALSE(indicator->text->IsActive());
    // Not pushed.
    EXPECT_EQ(KXGUI::GetInstance()->GUIScreenCount(), 0);
}

TEST_F(KXUIBuilderScreensTest, TheSplashCanvasTakesTheCameraAboveItAtEveryEnable) {
    FitSplashToGUICamera::RegisterComponentType();
    auto cameraObject = platform::SceneObject::Create("splash camera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    auto splash = platform::SceneObject::Create("splash");
    // The object is inactive while it gets its parent and components, so the SetActive(true) below
    // is the first enable and finds both the canvas and the camera above it in place.
    splash->SetActive(false);
    splash->SetParent(cameraObject.get(), false);
    auto canvas = splash->AddComponent<platform::Canvas>();
    splash->AddComponent<FitSplashToGUICamera>();
    splash->SetActive(true);
    EXPECT_EQ(canvas->worldCamera.lock(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 10.0f);

    // Both values are spoiled first: no camera, and a distance of 100 instead of 10. The second
    // pair of checks can then pass only if the fitting runs again on re-enable.
    canvas->worldCamera.reset();
    canvas->planeDistance = 100.0f;
    splash->SetActive(false);
    splash->SetActive(true);
    EXPECT_EQ(canvas->worldCamera.lock(), camera);
    EXPECT_FLOAT_EQ(canvas->planeDistance, 10.0f);
}

}  // namespace
}  // namespace town::test
