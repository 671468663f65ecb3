/*
 * Converts the world start and goal to tiles and starts the search during construction, so Seek
 * can be called straight away.
 */
#include "world/grid/TerrainPathing.h"

#include "world/grid/Terrain.h"

namespace town {

TerrainPathing::TerrainPathing(const Terrain& terrain, const platform::Vector2& start,
                               const platform::Vector2& goal)
    : goal(Terrain::ComputeGridPosition(goal)), terrain(terrain), pathFinder2(terrain) {
    pathFinder2.Start(Terrain::ComputeGridPosition(start), this->goal);
}

}  // namespace town
