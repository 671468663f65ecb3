/*
 * Supplies the ends of a delivery flight: it starts at the widget and ends at the target's current
 * place on screen, worked out afresh on each call. The request shares ownership of its target, so
 * the pointer stays valid for the whole flight.
 */
#include "world/behaviours/GoodToSimulatedDeliveryRequest.h"

#include <utility>

#include "presentation/IDisplayController.h"
#include "world/behaviours/WorldServices.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

GoodToSimulatedDeliveryRequest::GoodToSimulatedDeliveryRequest(
    std::shared_ptr<Simulated> targetSimulated, int32_t goodId, std::string materialName)
    : GoodWidgetTransfer(goodId, std::move(materialName), SPEED, D_RAD),
      targetSimulated(std::move(targetSimulated)) {}

platform::Vector2 GoodToSimulatedDeliveryRequest::GetOriginalScreenPosition(
    Session&, platform::Vector2 hudWidgetPosition) {
    return hudWidgetPosition;
}

platform::Vector2 GoodToSimulatedDeliveryRequest::GetTargetScreenPosition(
    Session& session, platform::Vector2 hudWidgetPosition) {
    Simulation* world = WorldOf(session);
    // With no world or no target, the flight ends where it began.
    if (!world || !targetSimulated) return hudWidgetPosition;
    // An object without a thought bubble is approached at its own display; with neither, the
    // widget position is returned.
    const std::shared_ptr<IDisplayController>& bubble =
        targetSimulated->ThoughtDisplayController() ? targetSimulated->ThoughtDisplayController()
                                                    : targetSimulated->DisplayController();
    if (!bubble) return hudWidgetPosition;
    return world->ScreenPositionFromWorldPosition(bubble->Position());
}

}  // namespace town
