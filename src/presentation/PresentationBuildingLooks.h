// The building look service answered by the world camera and the pictures' materials.
#pragma once

#include "presentation/BuildingLookService.h"

namespace town {

class Game;

class PresentationBuildingLooks : public BuildingLookService {
  public:
    // The camera pans only for the game given, and only while the running session plays it.
    explicit PresentationBuildingLooks(const Game* game = nullptr);

    const BillboardDelegate& CameraBillboard() const override { return cameraBillboard_; }
    void EndConstructionLook(IDisplayController& display) override;
    void PanCameraTo(const platform::Vector2& worldPoint, float screenSafeZoneHeight) override;

  private:
    BillboardDelegate cameraBillboard_;
    const Game* game_;
};

}  // namespace town
