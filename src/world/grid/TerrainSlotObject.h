// One debris or landmark standing on an expansion slot's land, as the slot records and saves it.
#pragma once

#include <cstdint>
#include <optional>

#include "gamestate/Identity.h"
#include "world/grid/GridPosition.h"

namespace town {

// A value record. position holds the object's world position in world units (col = world x,
// row = world y), not a tile cell.
struct TerrainSlotObject {
    GridPosition position;
    // The object's definition id.
    int32_t did = 0;
    // The object's instance identity; none when the record carried no label.
    std::optional<Identity> id;
};

}  // namespace town
