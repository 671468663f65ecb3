// What the treasure records ask of the treasure spawners and the chest behaviour, which sit
// above the game state: installed at start-up by session/LayerHooks.cpp. A step not installed
// is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class Game;
class Simulated;
class Simulation;

struct TreasureRecordHooks {
    // A replayed placement: the chest is linked to the spawner of that persist name when it
    // has no spawner yet, and its spawner is told a chest was placed.
    static inline std::function<void(Game&, const EntityPtr& chest, const std::string& persistName)>
        Placed;
    // A replayed claim: the chest's spawner is told it is being collected.
    static inline std::function<void(const EntityPtr& chest)> Collected;
    // A replayed cooldown: the spawner of that persist name restarts from the time.
    static inline std::function<void(Game&, const std::string& persistName, uint64_t time)>
        ResetSpawner;
    // Puts a chest into the world (the chest loader).
    static inline std::function<std::shared_ptr<Simulated>(
        const EntityPtr& chest, Simulation&, const platform::Vector2& position, uint64_t utcNow)>
        LoadTreasure;
};

}  // namespace town
