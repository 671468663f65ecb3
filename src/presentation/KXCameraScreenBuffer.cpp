// The camera's frozen screen buffer: the world drawn once into a texture shown on a
// full-screen quad while a window covers the town.
#include <string>

#include "backend/core/CirrantDebug.h"
#include "foundation/TextFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SceneObject.h"
#include "presentation/KXCamera.h"

namespace town {

std::shared_ptr<platform::RenderTexture> KXCamera::screenRenderTexture;
platform::SceneObjectPtr KXCamera::fullScreenQuad;

void KXCamera::TurnOnScreenBuffer(float zDist) {
    if (camera) camera->SetEnabled(false);
    CirrantDebug::Log("TurnOnScreenBuffer: " + TextFormat::FloatToString(zDist));
    StopCamera();
}

void KXCamera::TurnOffScreenBuffer() {
    if (camera) camera->SetEnabled(true);
    StartCamera();
}

bool KXCamera::ScreenBufferOn() const {
    const bool cameraEnabled = camera && camera->enabled();
    CirrantDebug::Log(std::string("ScreenBufferOn: ") + (cameraEnabled ? "True" : "False"));
    return camera && !cameraEnabled;
}

}  // namespace town
