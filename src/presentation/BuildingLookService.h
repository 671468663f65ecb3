// How a building under construction is drawn: the world behaviours ask, the presentation layer's
// camera and pictures answer.
#pragma once

#include "presentation/BillboardDelegate.h"

namespace town {

class IDisplayController;

// Service: a world's Simulation::services->buildingLooks. Without the service (a bare world) the
// scaffolding has no billboard rule and a finished building keeps its construction look.
class BuildingLookService {
  public:
    virtual ~BuildingLookService() = default;

    // The world camera's billboard rule for the pieces of a rising scaffolding; asked each frame
    // of the rise, so it is held, not made.
    virtual const BillboardDelegate& CameraBillboard() const = 0;
    // A building's picture back to its normal look once construction ends: opaque white for a
    // mesh without an alpha texture, no mask for a sprite.
    virtual void EndConstructionLook(IDisplayController& display) = 0;
};

}  // namespace town
