// The spawner fields the treasure records share: their reading and farm "treasure_state".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/Value.h"

namespace town {

class TreasureStateEntry {
  public:
    TreasureStateEntry() = delete;

    // The spawner of chests and records saved without a spawner name.
    static constexpr const char* DEFAULT_SPAWNER = "time_to_spawn";

    struct Spawner {
        std::string persistName;
        std::optional<uint64_t> nextTreasureTime;
    };

    // The persist name under key with "next_treasure_time" (absent or null: none); without
    // the key the spawner "time_to_spawn" with no next time.
    static Spawner SpawnerOf(const DictPtr& data, std::string_view key);
    // The time, or null.
    static Value TimeValue(const std::optional<uint64_t>& time);
    // farm "treasure_state"[name] := time (null when none), only when the dictionary exists.
    static void SetIfPresent(const DictPtr& farm, const std::string& name,
                             const std::optional<uint64_t>& time);
    // The same, making "treasure_state" when farm lacks it.
    static void Set(const DictPtr& farm, const std::string& name, uint64_t time);
};

}  // namespace town
