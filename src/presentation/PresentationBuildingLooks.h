// The building look service answered by the world camera and the pictures' materials.
#pragma once

#include "presentation/BuildingLookService.h"

namespace town {

class PresentationBuildingLooks : public BuildingLookService {
  public:
    PresentationBuildingLooks();

    const BillboardDelegate& CameraBillboard() const override { return cameraBillboard_; }
    void EndConstructionLook(IDisplayController& display) override;

  private:
    BillboardDelegate cameraBillboard_;
};

}  // namespace town
