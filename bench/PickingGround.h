// The ground the picking benches put their objects on: a 12 x 12-sector terrain (1440 x 1440
// world units) with its world and scene, an engine on a fixed step, and the world camera over a
// 1280 x 720 screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../tests/support/GroundTerrain.h"
#include "TempGameFolder.h"
#include "foundation/Dictionary.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainTextureLibrary.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::bench {

struct PickingGround {
    TempGameFolder folder;
    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    std::unique_ptr<Terrain> terrain;
    Simulation world;
    std::vector<std::unique_ptr<Simulated>> objects;
    platform::SceneObjectPtr eye = platform::SceneObject::Create("eye");
    std::shared_ptr<platform::Camera> sceneCamera;
    std::unique_ptr<KXCamera> camera;

    // prefix names the game folder.
    explicit PickingGround(const std::string& prefix) : folder(prefix) {
        platform::Screen::SetResolution(1280, 720);
        folder.Ship("Terrain/terrainsheet.txt", test::kEmptyTerrainAtlas);
        TerrainTextureLibrary::ResetTerrainAtlasFile();
        terrain = std::make_unique<Terrain>(0, nullptr);
        auto description = std::make_shared<Dictionary>();
        description->Set("max_width", 12);
        description->Set("max_height", 12);
        description->Set("background_terrain", 1);
        terrain->LoadTerrain(description);
        world.scene = std::make_shared<Scene>(*terrain, 5);
    }

    // An orthographic scene camera on the eye with the world camera over it; the caller places
    // the eye afterwards, since the world camera places its scene camera as it is made.
    void MakeCamera(float orthographicSize) {
        sceneCamera = eye->AddComponent<platform::Camera>();
        camera = std::make_unique<KXCamera>(sceneCamera.get());
        sceneCamera->orthographic = true;
        sceneCamera->orthographicSize = orthographicSize;
    }
};

}  // namespace town::bench
