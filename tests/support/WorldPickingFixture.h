// A small town for picking and touching: a flat ground, a slanted camera of one pixel per world
// unit, objects picked by their footprints, and a session that plays on that world.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/modes/SelectionPrioritizer.h"
#include "support/SimulatedKeys.h"
#include "support/TerrainFixture.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town::test {

// A 12 x 12-sector ground (world 0 .. 1440) under an orthographic camera at (700, 700) 100 units
// below it, looking up and a little aside: one pixel per world unit, and the ray through a ground
// point starts 10 units short of it in x and y, as a slanted view's rays do. Objects are picked
// by their footprints.
class WorldPickingFixture : public TerrainFixture {
  protected:
    using Ray = platform::Ray;
    using Vector2 = platform::Vector2;
    using Vector3 = platform::Vector3;

    void SetUp() override {
        TerrainFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        Layout layout;
        layout.width = 12;
        layout.height = 12;
        AddStandardSheets(layout, {TerrainNode{0, 0, 3}});
        terrain_ = MakeTerrain();
        world_ = std::make_shared<Simulation>();
        world_->scene = std::make_shared<Scene>(*terrain_, 5);
        eye_ = platform::SceneObject::Create("eye");
        sceneCamera_ = eye_->AddComponent<platform::Camera>();
        // The world camera places its scene camera as it is made; the view is set after it.
        camera_ = std::make_shared<KXCamera>(sceneCamera_.get());
        sceneCamera_->orthographic = true;
        sceneCamera_->orthographicSize = 360;
        eye_->transform().SetPosition({700, 700, -100});
        eye_->transform().LookAt({710, 710, 0});
    }
    void TearDown() override {
        eye_.reset();
        engine_.Shutdown();
        platform::Screen::Reset();
        TerrainFixture::TearDown();
    }

    // An object at position whose square footprint reaches half a side from it, filed at once.
    // moreKeys, when given, adds to the blueprint's invariable keys.
    Simulated& Add(Vector2 position, float half, int32_t did = 1,
                   const std::function<void(ReadWriteIndexer&)>& moreKeys = nullptr) {
        Blueprint blueprint;
        blueprint.Invariable().SetItem("did", did);
        AddSimulatedKeys(blueprint.Invariable());
        if (moreKeys) moreKeys(blueprint.Invariable());
        blueprint.Invariable().SetItem(
            "footprint", Value::FromObject(std::make_shared<AlignedBox>(-half, half, -half, half)));
        auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(objects_.size())),
                                                 blueprint);
        objects_.push_back(std::make_shared<Simulated>(*world_, core, position));
        objects_.back()->SetUseFootprintIntersection(true);
        world_->Scene()->Add(*objects_.back());
        world_->Scene()->OnUpdate(objects_);
        return *objects_.back();
    }

    // The screen pixel over the ground point.
    Vector2 Pixel(Vector2 ground) const {
        const Vector3 screen = sceneCamera_->WorldToScreenPoint(Vector3(ground.x, ground.y, 0));
        return Vector2(screen.x, screen.y);
    }

    // Where the ray meets the ground.
    static Vector2 OnGround(const Ray& ray) {
        const Vector3 hit = ray.GetPoint(-ray.origin.z / ray.direction.z);
        return Vector2(hit.x, hit.y);
    }

    std::vector<Simulated*> Under(Vector2 ground, const Session::SimulatedFilter& filter = {}) {
        Ray ray;
        return Session::FindSimulatedsUnderPoint(filter, *world_, *camera_, Pixel(ground), ray);
    }
    Simulated* Best(Vector2 ground, const Session::SimulatedFilter& filter = {}) {
        Session::SelectionPrioritizer prioritizer(sceneCamera_.get());
        Ray ray;
        return Session::FindBestSimulatedUnderPoint(prioritizer, filter, *world_, *camera_,
                                                    Pixel(ground), ray);
    }

    static void MakeGrabbable(Simulated& simulated) {
        simulated.InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
    }
    // A touch event at the screen pixel over the ground point.
    KXGUIEvent TouchAt(Vector2 ground) const {
        KXGUIEvent evt(nullptr);
        evt.position = Pixel(ground);
        return evt;
    }
    Session& GameSession() {
        session_.SetTheGame(std::make_shared<Game>());
        session_.TheGame()->simulation = world_;
        session_.TheCamera = camera_;
        return session_;
    }

    platform::Engine engine_{std::make_shared<platform::FixedStepClock>(0.1)};
    std::unique_ptr<Terrain> terrain_;
    std::shared_ptr<Simulation> world_;
    std::vector<std::shared_ptr<Simulated>> objects_;
    platform::SceneObjectPtr eye_;
    std::shared_ptr<platform::Camera> sceneCamera_;
    std::shared_ptr<KXCamera> camera_;
    Session session_;
};

}  // namespace town::test
