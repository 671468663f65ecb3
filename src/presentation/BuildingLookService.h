// How a building is drawn and brought into view: the world behaviours (construction), the quest
// manager (the for-sale signs) and the game's rewards (a building placed for the player) ask, the
// presentation layer's camera and pictures answer.
#pragma once

#include "platform/engine/Vector2.h"
#include "presentation/BillboardDelegate.h"

namespace town {

class IDisplayController;

// Service: a world's Simulation::services->buildingLooks, a game's services.buildingLooks (the
// quest manager's game). Without the service (a bare world) the scaffolding and the for-sale
// signs have no billboard rule, a finished building keeps its construction look and the camera
// stays where it is.
class BuildingLookService {
  public:
    virtual ~BuildingLookService() = default;

    // The world camera's billboard rule (a rising scaffolding's pieces, the for-sale signs);
    // asked each frame of the rise, so it is held, not made, and a caller may keep a reference.
    virtual const BillboardDelegate& CameraBillboard() const = 0;
    // A building's picture back to its normal look once construction ends: opaque white for a
    // mesh without an alpha texture, no mask for a sprite.
    virtual void EndConstructionLook(IDisplayController& display) = 0;
    // Pans the camera of the session playing this game until the world point lies within the
    // given share of the screen height around its centre; nothing without such a session.
    virtual void PanCameraTo(const platform::Vector2& worldPoint, float screenSafeZoneHeight) = 0;
};

}  // namespace town
