// A world camera over the demo terrain (WorldCameraTown), with touches, frames of 1/60 s and
// placements over the ground for its tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backend/core/CirrantDebug.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "support/ContentFolders.h"
#include "support/WorldCameraTown.h"

namespace town::test {

class WorldCameraFixture : public ContentFoldersTest {
  protected:
    using State = KXCamera::State;
    using Type = Quen::ZNEvent::TYPE;

    static constexpr int kHeight = WorldCameraTown::kHeight;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ContentFoldersTest::SetUp();
        town_ = std::make_unique<WorldCameraTown>();
        ASSERT_TRUE(town_->Loaded()) << "no demo content";
    }
    void TearDown() override {
        town_.reset();
        CirrantDebug::Reset();
        engine_->Shutdown();
        ContentFoldersTest::TearDown();
    }

    KXCamera& camera() { return *town_->camera; }
    platform::Camera& SceneCamera() { return *town_->sceneCamera; }
    Session* TheSession() { return town_->session.get(); }
    const Terrain* terrain() const { return town_->TheTerrain(); }
    // A camera made afresh, for the next case of a table.
    void NewCamera() { town_->NewCamera(); }

    // The state the camera is in.
    State StateOf() {
        for (const auto& [each, behaviour] : camera().states)
            if (behaviour == camera().state) return each;
        ADD_FAILURE() << "the current state is none of the camera's";
        return State::Paused;
    }
    // Enters a state the way play does: from rest, through its hooks.
    void Enter(State state) {
        camera().StartCamera();
        if (state == State::Paused) camera().StopCamera();
        camera().ChangeState(state);
    }
    // Stands the camera so that the ground point (x, y) is under the screen centre, at size zoom.
    void LookAt(float x, float y, float zoom = KXCamera::INIT_ORTHO_SIZE) {
        camera().targetPosition = WorldCameraTown::StandOver(x, y);
        camera().targetZoom = zoom;
        camera().UpdateTransform(TheSession());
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
        camera().HandleGUIEvent(event);
    }
    void Frames(int count, float dT = kFrame) {
        for (int i = 0; i < count; ++i) camera().OnUpdate(dT, TheSession());
    }
    platform::Vector3 ScenePosition() { return SceneCamera().transform()->position(); }

  private:
    std::shared_ptr<platform::FixedStepClock> clock_ =
        std::make_shared<platform::FixedStepClock>(kFrame);
    std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>(clock_);
    std::unique_ptr<WorldCameraTown> town_;
};

}  // namespace town::test
