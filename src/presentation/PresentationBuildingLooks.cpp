/*
 * Carries out what buildings ask of their appearance: it clears the tint and mask of construction
 * from a display and pans the session's camera. Its game pointer is only compared, never followed.
 */
#include "presentation/PresentationBuildingLooks.h"

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/BasicSprite.h"
#include "presentation/IDisplayController.h"
#include "presentation/KXCamera.h"
#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

PresentationBuildingLooks::PresentationBuildingLooks(const Game* game)
    : cameraBillboard_(&KXCamera::BillboardDefinition), game_(game) {}

// The node, renderer or material may each be missing; the colour is then left alone, while the
// mask step below still runs.
void PresentationBuildingLooks::EndConstructionLook(IDisplayController& display) {
    // A picture drawn without an alpha texture loses the construction tint.
    if (platform::Transform* node = display.Transform())
        if (auto renderer = node->sceneObject()->GetComponent<platform::MeshRenderer>())
            if (auto material = renderer->sharedMaterial();
                material && !material->HasProperty("_AlphaTex"))
                display.SetColor(platform::Color(1, 1, 1, 1));
    // Only a BasicSprite has its mask cleared; other displays keep theirs.
    if (dynamic_cast<BasicSprite*>(&display)) display.SetMaskPercentage(0.0f);
}

void PresentationBuildingLooks::PanCameraTo(const platform::Vector2& worldPoint,
                                            float screenSafeZoneHeight) {
    // Another game (a test's, or one not yet handed to the session) moves no one's view.
    Session* session = SessionDriver::session_ref;
    // Games are compared by address, so a service built without a game never pans.
    if (!game_ || !session || session->TheGame().get() != game_ || !session->TheCamera) return;
    session->TheCamera->AutoPanToPosition(worldPoint, screenSafeZoneHeight);
}

}  // namespace town
