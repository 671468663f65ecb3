// The capability of occupying ground: footprint and placement flags.
#pragma once

#include "world/grid/AlignedBox.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class StructureDecorator : public EntityDecorator {
  public:
    explicit StructureDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // The object blocks the terrain under its footprint.
    bool IsObstacle() const { return true; }
    // The object keeps others from being placed on it.
    bool ShouldBlockPlacement() const { return true; }
    // Invariable "footprint": required; a null box is a NullReferenceException.
    AlignedBox Footprint() const;
    // Invariable "immobile"; true when absent or null.
    bool Immobile() const;
    // Invariable "shareable_space"; false when absent or null.
    bool ShareableSpace() const;
    // Invariable "shareable_space_snap"; false when absent or null.
    bool ShareableSpaceSnap() const;
};

}  // namespace town
