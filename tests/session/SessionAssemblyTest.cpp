// The session's own steps of its construction in a scene with the GUI view: the world camera
// over the scene camera marked main, the music and sound managers, the screen contexts with the
// scratch layer at the back of the GUI, and the ad placements.
#include <gtest/gtest.h>

#include <memory>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEffectManager.h"
#include "presentation/WorldSceneCamera.h"
#include "services/store/PlayHavenController.h"
#include "session/Session.h"
#include "session/SessionStartup.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

// The real steps but the process-wide ones: the fixture set the folders itself.
class SceneStartup : public SessionStartup {
  public:
    void InitUtilities() override {}
    void InitLanguage() override {}
};

class SessionAssemblyTest : public ContentViewFixture {
  protected:
    void SetUp() override {
        ContentViewFixture::SetUp();
        SessionStartup::SetCurrent(std::make_shared<SceneStartup>());
    }
    void TearDown() override {
        SessionStartup::SetCurrent(SessionStartup::Prepared());
        SoundEffectManager::Shutdown();
        ContentViewFixture::TearDown();
    }
};

TEST_F(SessionAssemblyTest, TheSessionMakesItsCameraSoundLayersAndPlacements) {
    Session session;
    EXPECT_NE(session.TheCamera, nullptr);
    EXPECT_NE(session.musicManager, nullptr);
    EXPECT_EQ(session.TheSoundEffectManager, SoundEffectManager::Instance());
    EXPECT_NE(session.TheSoundEffectManager, nullptr);
    EXPECT_NE(session.playHavenController, nullptr);

    // The modes' first context lies right above the simulation's, which holds the scratch layer.
    ASSERT_NE(session.simulationContext, nullptr);
    ASSERT_NE(session.currentGuiContext, nullptr);
    EXPECT_EQ(session.currentGuiContext->next, session.simulationContext);
    ASSERT_NE(session.simulationScratchScreen, nullptr);
    EXPECT_EQ(session.simulationScratchScreen->sceneObject()->name(),
              "Simulation Scratch Screen Layer");
    EXPECT_FLOAT_EQ(session.simulationScratchScreen->tform()->localPosition().z,
                    view_->Cam()->farClipPlane - 0.1f);
}

// The world camera takes the camera the host put in for the world, never the GUI's.
TEST_F(SessionAssemblyTest, TheWorldCameraTakesTheSceneCameraMarkedMain) {
    {
        Session session;
        ASSERT_NE(session.TheCamera, nullptr);
        EXPECT_EQ(session.TheCamera->SceneCamera(), nullptr);
    }
    platform::SceneObjectPtr world = WorldSceneCamera::Make();
    auto camera = world->GetComponent<platform::Camera>();
    Session session;
    ASSERT_NE(session.TheCamera, nullptr);
    EXPECT_EQ(session.TheCamera->SceneCamera(), camera.get());
    EXPECT_EQ(world->transform().position(), platform::Vector3(820, 520, 150));
    EXPECT_EQ(camera->orthographicSize, 150.0f);
    // Drawn under the GUI, without the GUI's layer or the two render-texture layers.
    EXPECT_LT(camera->depth, view_->Cam()->depth);
    EXPECT_TRUE(camera->orthographic);
    for (int layer : {platform::LayerMask::kGui, 21, 22}) EXPECT_FALSE(camera->DrawsLayer(layer));
    EXPECT_TRUE(camera->DrawsLayer(platform::LayerMask::kDefault));
}

}  // namespace
}  // namespace town::test
