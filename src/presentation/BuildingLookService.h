// How a building is drawn: the quest manager asks, the presentation layer's camera answers.
#pragma once

#include "presentation/BillboardDelegate.h"

namespace town {

// Service: a game's services.buildingLooks (the quest manager's game). Without the service the
// for-sale signs have no billboard rule.
class BuildingLookService {
  public:
    virtual ~BuildingLookService() = default;

    // The world camera's billboard rule; held, not made, so a caller may keep a reference.
    virtual const BillboardDelegate& CameraBillboard() const = 0;
};

}  // namespace town
