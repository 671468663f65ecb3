// The arrow of "point_at_simulated" in the town: it stands where the object's thought bubble
// would.
#pragma once

#include <memory>

#include "guidance/PointAtSimulated.h"
#include "guidance/SimulationPointer.h"

namespace town {

class PointAtSimulated::SimulationTargetPointer : public SimulationPointer {
  public:
    SimulationTargetPointer() = default;

    // A new arrow on the object from this template's settings.
    std::shared_ptr<SimulationTargetPointer> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        Simulated& target) const;
    // The object's ground position plus its thought-bubble offset; the offset alone once the
    // object is gone.
    platform::Vector3 TargetPosition() const override;
};

}  // namespace town
