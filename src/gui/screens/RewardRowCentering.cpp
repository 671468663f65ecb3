/*
 * Slides a row sideways, and does nothing without a marker or its transform.
 */
#include "gui/screens/RewardRowCentering.h"

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Transform.h"

namespace town {

void RewardRowCentering::CenterOn(KXGUIElement* marker, platform::Vector3 center) {
    if (!marker || !marker->tform()) return;
    const platform::Vector3 bounds = marker->TotalBounds().center;
    platform::Transform* node = marker->tform();
    const platform::Vector3 at = node->localPosition();
    // Shifts by the gap between the two centres: a marker at x 10 with bounds centred at 14 and a
    // target of 12 goes to 8.
    node->SetLocalPosition({at.x - (bounds.x - center.x), at.y, at.z});
}

}  // namespace town
