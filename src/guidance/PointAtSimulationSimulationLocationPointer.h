// The arrow of "point_at_simulation": it stands on its own offset, a point of the town.
#pragma once

#include <memory>

#include "guidance/PointAtSimulation.h"
#include "guidance/SimulationPointer.h"

namespace town {

class PointAtSimulation::SimulationLocationPointer : public SimulationPointer {
  public:
    SimulationLocationPointer() = default;

    // A new arrow from this template's settings.
    std::shared_ptr<SimulationLocationPointer> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction) const;
    platform::Vector3 TargetPosition() const override { return offset; }
};

}  // namespace town
