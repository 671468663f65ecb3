// A small town for the moving modes: the real building and worker states on a 240 x 240 ground
// (x 120..240, y 120..240 not bought) under a camera of one pixel per world unit, two 40 x 40
// buildings that block the ground under them, the game's features, sounds and records noted.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "economy/features/FeatureManager.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/debug/DebugManager.h"
#include "support/RecordingSounds.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/simulation/InteractionState.h"

namespace town::test {

class MoveBuildingFixture : public BehaviourFixture {
  protected:
    using Vector2 = platform::Vector2;
    using Type = Quen::ZNEvent::TYPE;

    void SetUp() override {
        BehaviourFixture::SetUp();
        platform::Screen::SetResolution(1280, 720);
        eye_ = platform::SceneObject::Create("eye");
        sceneCamera_ = eye_->AddComponent<platform::Camera>();
        camera_ = std::make_shared<KXCamera>(sceneCamera_.get());
        sceneCamera_->orthographic = true;
        sceneCamera_->orthographicSize = 360;
        eye_->transform().SetPosition({120, 120, -100});
        eye_->transform().LookAt({130, 130, 0});
        session_.TheCamera = camera_;
        // The fixture owns the game and the world; the session only borrows them.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        game_.featureManager = std::make_shared<FeatureManager>();
        // Only the features the test unlocks are available.
        features->check = [this](std::string_view feature) {
            return unlocked_.count(std::string(feature)) != 0;
        };
        features->unlock = [this](std::string_view feature) {
            unlocked_.insert(std::string(feature));
        };
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        sounds_ = PutDouble<RecordingSounds>(
            game_.services.sounds, [this](const std::string& id, float) { played_.push_back(id); });
        world_->ModifyGameStateSimulated =
            [this](Simulated&, const std::shared_ptr<PersistedSimulatedAction>& action) {
                recorded_.push_back(action);
            };
        house_ = &Block("house", {20, 20});
        shed_ = &Block("shed", {100, 20});
    }
    void TearDown() override {
        if (const auto& debug = Session::TheDebugManager()) debug->debugPlaceObjects = false;
        session_.SetTheGame(nullptr);
        game_.featureManager.reset();
        game_.simulation.reset();
        eye_.reset();
        platform::Screen::Reset();
        BehaviourFixture::TearDown();
    }

    // An editable building at the position whose tiles are obstacles, picked by its footprint.
    Simulated& Block(const std::string& id, Vector2 at) {
        auto print = BuildingPrint(60);
        print->Invariable().SetItem("sound_on_select", "SelectBuilding");
        Simulated& building = Add(print, id, at);
        building.SetUseFootprintIntersection(true);
        building.InteractionState().SetInteractions(true, true, true, false, nullptr, nullptr);
        building.SetFootprint(world_.get(), true);
        world_->Scene()->OnUpdate(world_->GetSimulateds());
        return building;
    }

    // The screen pixel over the ground point.
    Vector2 Pixel(Vector2 ground) const {
        const platform::Vector3 screen =
            sceneCamera_->WorldToScreenPoint(platform::Vector3(ground.x, ground.y, 0));
        return Vector2(screen.x, screen.y);
    }
    // A touch of the type at the pixel over the ground point, handed to the mode.
    template <class Mode>
    void Touch(Mode& mode, Type type, Vector2 ground, int32_t finger = 0) {
        TouchPixel(mode, type, Pixel(ground), finger);
    }
    template <class Mode>
    void TouchPixel(Mode& mode, Type type, Vector2 pixel, int32_t finger = 0) {
        KXGUIEvent evt(nullptr);
        evt.type = type;
        evt.position = pixel;
        evt.fingerId = finger;
        mode.HandleKXGUIEvent(evt, session_);
    }

    // The tiles (row, col) that hold an obstacle, row by row.
    std::vector<std::pair<int32_t, int32_t>> Obstacles() const {
        std::vector<std::pair<int32_t, int32_t>> tiles;
        for (int32_t row = 0; row < terrain_->GridHeight(); ++row)
            for (int32_t col = 0; col < terrain_->GridWidth(); ++col)
                if (terrain_->HasObstacle(row, col)) tiles.emplace_back(row, col);
        return tiles;
    }
    // The tiles a 40 x 40 box at the position covers.
    static std::vector<std::pair<int32_t, int32_t>> Tiles(Vector2 at) {
        const int32_t row = static_cast<int32_t>(at.y / 20);
        const int32_t col = static_cast<int32_t>(at.x / 20);
        return {{row, col}, {row, col + 1}, {row + 1, col}, {row + 1, col + 1}};
    }
    // The tiles of 40 x 40 buildings at the positions, sorted as Obstacles lists them.
    static std::vector<std::pair<int32_t, int32_t>> Expected(std::vector<Vector2> buildings) {
        std::vector<std::pair<int32_t, int32_t>> all;
        for (Vector2 at : buildings)
            for (auto tile : Tiles(at)) all.push_back(tile);
        std::sort(all.begin(), all.end());
        return all;
    }
    std::vector<std::string> Requested() const {
        std::vector<std::string> names;
        for (const auto& change : session_.QueuedStateChanges()) names.push_back(change.state);
        return names;
    }
    void Unlock(const char* feature) { unlocked_.insert(feature); }
    static void FreePlacement(bool on) { Session::TheDebugManager()->debugPlaceObjects = on; }

    platform::SceneObjectPtr eye_;
    std::shared_ptr<platform::Camera> sceneCamera_;
    std::shared_ptr<KXCamera> camera_;
    RecordingSounds* sounds_ = nullptr;
    std::vector<std::string> played_;
    std::vector<std::shared_ptr<PersistedSimulatedAction>> recorded_;
    std::set<std::string> unlocked_;
    Simulated* house_ = nullptr;
    Simulated* shed_ = nullptr;
};

}  // namespace town::test
