// World objects for benches: a machine without states and no visuals, all a world object needs.
#pragma once

#include <memory>
#include <string>

#include "content/Blueprint.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace town::bench {

inline void MakeBareObject(Blueprint& blueprint, int32_t did) {
    blueprint.Invariable().SetItem("did", did);
    blueprint.Invariable().SetItem("machine",
                                   Value::FromObject(std::make_shared<Simulated::Machine>()));
    for (const char* key : {"dropshadow", "display.position_offset", "display", "thought_display"})
        blueprint.Invariable().SetItem(key, Value());
    blueprint.Invariable().SetItem("thought_display_movement", false);
}

// 500 objects, 50 of definition 101: what the world queries of the benches count over.
inline void AddQueryObjects(Simulation& simulation) {
    for (int i = 0; i < 500; ++i) {
        Blueprint blueprint;
        MakeBareObject(blueprint, i % 10 == 0 ? 101 : 200 + i % 7);
        auto core = std::make_shared<CoreEntity>(Identity("o" + std::to_string(i)), blueprint);
        simulation.AddSimulated(
            std::make_shared<Simulated>(simulation, core, platform::Vector2(0, 0)));
    }
}

}  // namespace town::bench
