// One walker's route search between two world positions over the terrain.
#pragma once

#include <memory>

#include "platform/engine/Vector2.h"
#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"
#include "world/grid/PathFinder2.h"

namespace town {

class Terrain;

// Turns the two positions into their tiles and runs a PathFinder2 between them; the walker
// calls Seek once per step until it is no longer SEEKING.
class TerrainPathing {
  public:
    TerrainPathing(const Terrain& terrain, const platform::Vector2& start,
                   const platform::Vector2& goal);

    PathFinder2::PROGRESS Seek(int32_t budget) { return pathFinder2.Seek(budget); }
    void BuildPath(std::shared_ptr<Path<GridPosition>>& path) const { pathFinder2.BuildPath(path); }
    const GridPosition& Goal() const { return goal; }

  private:
    GridPosition goal;
    const Terrain& terrain;
    PathFinder2 pathFinder2;
};

}  // namespace town
