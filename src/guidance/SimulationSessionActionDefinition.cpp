/*
 * Pans the given camera towards a world point, using the one safe zone shared by town-targeting
 * steps.
 */
#include "guidance/SimulationSessionActionDefinition.h"

#include "presentation/KXCamera.h"

namespace town {

void SimulationSessionActionDefinition::FrameCamera(KXCamera& camera,
                                                    platform::Vector2 worldTarget) {
    camera.AutoPanToPosition(worldTarget, kFrameSafeZone);
}

}  // namespace town
