// The arrow of "point_at_expansion": it stands on its expansion slot.
#pragma once

#include <memory>

#include "guidance/PointAtExpansion.h"
#include "guidance/SimulationPointer.h"

namespace town {

class PointAtExpansion::SimulationExpansionPointer : public SimulationPointer {
  public:
    SimulationExpansionPointer() = default;

    // A new arrow on the slot from this template's settings.
    std::shared_ptr<SimulationExpansionPointer> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        const TerrainSlotPtr& target) const;
    // The slot's position on the ground.
    platform::Vector3 TargetPosition() const override;
};

}  // namespace town
