// A world camera over the demo town's ground, in a session whose game holds that terrain, on a
// 1280 x 720 screen: what camera tests and benchmarks drive. Header-only so benchmarks can
// include it.
#pragma once

#include <memory>
#include <string>

#include "content/DatabaseManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Folders.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "world/grid/Terrain.h"

namespace town::test {

// The terrain is the repository's shipped one with slot 1 (the starting land) bought, so its
// camera extents are x and y 0 to 240. The content folder is pointed at the repository's content;
// the caller puts the folders back, and its engine outlives the town.
class WorldCameraTown {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    WorldCameraTown() {
        platform::Screen::SetResolution(kWidth, kHeight);
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        MVUtils::Init();
        db.Initialize();
        if (!db.LoadDatabaseFromCSV("Database_LookUp.csv")) return;
        auto terrain = std::make_shared<Terrain>(0, &db);
        terrain->Initialize();
        terrain->AddExpansionSlot(1);
        game = std::make_shared<Game>();
        game->terrain = std::move(terrain);
        session = std::make_unique<Session>();
        session->SetTheGame(game);
        sceneCamera =
            platform::SceneObject::Create("world camera")->AddComponent<platform::Camera>();
        sceneCamera->orthographic = true;
        NewCamera();
    }
    ~WorldCameraTown() {
        camera.reset();
        if (sceneCamera) platform::SceneObject::DestroyImmediate(sceneCamera->sceneObject());
        sceneCamera.reset();
        session.reset();
        game.reset();
        platform::Screen::Reset();
    }
    WorldCameraTown(const WorldCameraTown&) = delete;
    WorldCameraTown& operator=(const WorldCameraTown&) = delete;

    // False when the shipped database could not be read.
    bool Loaded() const { return camera != nullptr; }
    // A camera made afresh over the same scene camera.
    void NewCamera() { camera = std::make_unique<KXCamera>(sceneCamera.get()); }
    const Terrain* TheTerrain() const { return game->terrain.get(); }
    // The camera position that has the ground point (x, y) under the screen centre, at the start
    // height.
    static platform::Vector3 StandOver(float x, float y) {
        const platform::Vector3 d = KXCamera::CameraDirectionDefinition().normalized();
        return platform::Vector3(x, y, 0.0f) - d * (KXCamera::INIT_CAMERA_Z / -d.z);
    }

    DatabaseManager db;
    std::shared_ptr<Game> game;
    std::unique_ptr<Session> session;
    std::shared_ptr<platform::Camera> sceneCamera;
    std::unique_ptr<KXCamera> camera;
};

}  // namespace town::test
