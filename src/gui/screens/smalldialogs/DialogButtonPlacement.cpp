/*
 * Moves a button within its parent and only then updates its colliders, so that the touch bodies
 * are aligned with the new position and not the old one.
 */
#include "gui/screens/smalldialogs/DialogButtonPlacement.h"

#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Transform.h"

namespace town {

platform::Vector3 DialogButtonPlacement::LocalPosition(KXGUIElement* element) {
    return element && element->tform() ? element->tform()->localPosition() : platform::Vector3();
}

void DialogButtonPlacement::Place(KXGUIButton* button, platform::Vector3 at) {
    if (!button || !button->tform()) return;
    button->tform()->SetLocalPosition(at);
    button->UpdateColliderTransforms();
}

}  // namespace town
