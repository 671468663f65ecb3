// One tile-type override of the terrain sheets: tile row x and column y receive type did.
#pragma once

#include <cstdint>

namespace town {

struct TerrainNode {
    // The tile row.
    int32_t x = 0;
    // The tile column.
    int32_t y = 0;
    int32_t did = 0;

    bool operator==(const TerrainNode&) const = default;
};

}  // namespace town
