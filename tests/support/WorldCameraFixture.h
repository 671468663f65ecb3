// A world camera over the demo terrain, in a session whose game holds that terrain: a 1280 x 720
// screen, an orthographic scene camera and frames of 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "content/DatabaseManager.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "support/ContentFolders.h"
#include "support/DemoTerrain.h"
#include "world/grid/Terrain.h"

namespace town::test {

class WorldCameraFixture : public ContentFoldersTest {
  protected:
    using State = KXCamera::State;
    using Type = Quen::ZNEvent::TYPE;

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ContentFoldersTest::SetUp();
        platform::Screen::SetResolution(kWidth, kHeight);
        std::unique_ptr<Terrain> terrain = MakeDemoTerrain(db_);
        ASSERT_NE(terrain, nullptr) << "no demo content";
        game_ = std::make_shared<Game>();
        game_->terrain = std::move(terrain);
        session_ = std::make_unique<Session>();
        session_->SetTheGame(game_);
        sceneCamera_ =
            platform::SceneObject::Create("world camera")->AddComponent<platform::Camera>();
        sceneCamera_->orthographic = true;
        camera_ = std::make_unique<KXCamera>(sceneCamera_.get());
    }
    void TearDown() override {
        camera_.reset();
        if (sceneCamera_) platform::SceneObject::DestroyImmediate(sceneCamera_->sceneObject());
        sceneCamera_.reset();
        session_.reset();
        game_.reset();
        CirrantDebug::Reset();
        platform::Screen::Reset();
        engine_->Shutdown();
        ContentFoldersTest::TearDown();
    }

    KXCamera& camera() { return *camera_; }
    // A camera made afresh over the same scene camera, for the next case of a table.
    void NewCamera() { camera_ = std::make_unique<KXCamera>(sceneCamera_.get()); }
    const Terrain* terrain() const { return game_->terrain.get(); }

    // The state the camera is in.
    State StateOf() const {
        for (const auto& [each, behaviour] : camera_->states)
            if (behaviour == camera_->state) return each;
        ADD_FAILURE() << "the current state is none of the camera's";
        return State::Paused;
    }
    // Enters a state the way play does: from rest, through its hooks.
    void Enter(State state) {
        camera_->StartCamera();
        if (state == State::Paused) camera_->StopCamera();
        camera_->ChangeState(state);
    }
    // Stands the camera so that the ground point (x, y) is under the screen centre, at size zoom.
    void LookAt(float x, float y, float zoom = KXCamera::INIT_ORTHO_SIZE) {
        const platform::Vector3 d = KXCamera::CameraDirectionDefinition().normalized();
        const float height = KXCamera::INIT_CAMERA_Z;
        camera_->targetPosition = platform::Vector3(x, y, 0.0f) - d * (height / -d.z);
        camera_->targetZoom = zoom;
        camera_->UpdateTransform(session_.get());
    }
    // A touch of that type at the point; for a pinch the second finger is at the point and the
    // first at first.
    void Touch(Type type, platform::Vector2 point, platform::Vector2 first = {}) {
        Quen::ZNEvent source;
        source.type = type;
        source.position = point;
        source.startPosition = type == Type::PINCH ? first : point;
        source.deltaPosition = type == Type::PINCH ? point - first : platform::Vector2();
        KXGUIEvent event(&source);
        camera_->HandleGUIEvent(event);
    }
    void Frames(int count, float dT = kFrame) {
        for (int i = 0; i < count; ++i) camera_->OnUpdate(dT, session_.get());
    }
    platform::Vector3 ScenePosition() const { return sceneCamera_->transform()->position(); }

    DatabaseManager db_;
    std::shared_ptr<Game> game_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<platform::Camera> sceneCamera_;
    std::unique_ptr<KXCamera> camera_;

  private:
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(kFrame);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
};

}  // namespace town::test
