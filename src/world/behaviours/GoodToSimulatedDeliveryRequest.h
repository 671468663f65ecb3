// A good flying from the HUD's goods widget to a world object's thought bubble.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "world/behaviours/GoodWidgetTransfer.h"

namespace town {

class Simulated;

class GoodToSimulatedDeliveryRequest : public GoodWidgetTransfer {
  public:
    static constexpr float SPEED = 30.0f;
    static constexpr float D_RAD = 20.0f;

    GoodToSimulatedDeliveryRequest(std::shared_ptr<Simulated> targetSimulated, int32_t goodId,
                                   std::string materialName);

    // The HUD widget.
    platform::Vector2 GetOriginalScreenPosition(Session& session,
                                                platform::Vector2 hudWidgetPosition) override;
    // The target's thought bubble on screen now, so the icon follows it while the camera moves;
    // the widget once the target has left the world.
    platform::Vector2 GetTargetScreenPosition(Session& session,
                                              platform::Vector2 hudWidgetPosition) override;

    std::shared_ptr<Simulated> targetSimulated;
};

}  // namespace town
