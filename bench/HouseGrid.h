// 2,000 houses of 40 x 40 on a grid in a BuildingTown, 80 units apart from (60, 60), blocking the
// ground under them, seen by a straight-down camera of one pixel per world unit over the town's
// middle on a 2048 x 2048 screen: the town of the benches that touch the ground among buildings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "presentation/KXCamera.h"
#include "world/grid/Scene.h"

namespace town::bench {

struct HouseGrid {
    static constexpr int kHouses = 2000;

    platform::SceneObjectPtr eye;
    std::shared_ptr<platform::Camera> sceneCamera;
    std::vector<Simulated*> houses;

    // The houses placed and the camera made the session's; the town's game holds its world.
    explicit HouseGrid(BuildingTown& town) {
        platform::Screen::SetResolution(2048, 2048);
        eye = platform::SceneObject::Create("eye");
        sceneCamera = eye->AddComponent<platform::Camera>();
        town.session.TheCamera = std::make_shared<KXCamera>(sceneCamera.get());
        sceneCamera->orthographic = true;
        sceneCamera->orthographicSize = 1024;
        eye->transform().SetPosition({1740, 1740, -100});
        eye->transform().LookAt({1740, 1740, 0});
        // 45 houses a row.
        for (int i = 0; i < kHouses; ++i) {
            const platform::Vector2 at(60.0f + 80.0f * static_cast<float>(i % 45),
                                       60.0f + 80.0f * static_cast<float>(i / 45));
            auto made = std::make_shared<Simulated>(
                *town.world, test::WorldBlueprints::Entity(town.building, "b" + std::to_string(i)),
                at);
            Simulated& placed = *town.world->SetSimulated(made);
            placed.SetFootprint(town.world.get(), true);
            houses.push_back(&placed);
        }
        town.world->Scene()->OnUpdate(town.world->GetSimulateds());
        town.game.simulation = std::shared_ptr<Simulation>(town.world.get(), [](Simulation*) {});
    }
    // The screen pixel over the ground point.
    platform::Vector2 Pixel(platform::Vector2 ground) const {
        const platform::Vector3 screen =
            sceneCamera->WorldToScreenPoint(platform::Vector3(ground.x, ground.y, 0));
        return platform::Vector2(screen.x, screen.y);
    }
};

}  // namespace town::bench
