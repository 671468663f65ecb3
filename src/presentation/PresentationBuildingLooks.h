// The building look service answered by the world camera.
#pragma once

#include "presentation/BuildingLookService.h"

namespace town {

class PresentationBuildingLooks : public BuildingLookService {
  public:
    PresentationBuildingLooks();

    const BillboardDelegate& CameraBillboard() const override { return cameraBillboard_; }

  private:
    BillboardDelegate cameraBillboard_;
};

}  // namespace town
