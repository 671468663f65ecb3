// How a building is drawn: the world behaviours (construction) and the quest manager (the
// for-sale signs) ask, the presentation layer's camera and pictures answer.
#pragma once

#include "presentation/BillboardDelegate.h"

namespace town {

class IDisplayController;

// Service: a world's Simulation::services->buildingLooks, a game's services.buildingLooks (the
// quest manager's game). Without the service (a bare world) the scaffolding and the for-sale
// signs have no billboard rule and a finished building keeps its construction look.
class BuildingLookService {
  public:
    virtual ~BuildingLookService() = default;

    // The world camera's billboard rule (a rising scaffolding's pieces, the for-sale signs);
    // asked each frame of the rise, so it is held, not made, and a caller may keep a reference.
    virtual const BillboardDelegate& CameraBillboard() const = 0;
    // A building's picture back to its normal look once construction ends: opaque white for a
    // mesh without an alpha texture, no mask for a sprite.
    virtual void EndConstructionLook(IDisplayController& display) = 0;
};

}  // namespace town
