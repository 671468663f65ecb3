/*
 * Supplies the two ends of the return flight: the fixed point given at construction and the
 * widget's position as passed in by the caller.
 */
#include "world/behaviours/GoodReturnRequest.h"

#include <utility>

namespace town {

GoodReturnRequest::GoodReturnRequest(platform::Vector2 initialScreenPosition, int32_t goodId,
                                     std::string materialName)
    : GoodWidgetTransfer(goodId, std::move(materialName), SPEED, D_RAD),
      initialScreenPosition(initialScreenPosition) {}

// Ignores the widget position, so the start stays put even if the widget moves.
platform::Vector2 GoodReturnRequest::GetOriginalScreenPosition(Session&, platform::Vector2) {
    return initialScreenPosition;
}

platform::Vector2 GoodReturnRequest::GetTargetScreenPosition(Session&,
                                                             platform::Vector2 hudWidgetPosition) {
    return hudWidgetPosition;
}

}  // namespace town
