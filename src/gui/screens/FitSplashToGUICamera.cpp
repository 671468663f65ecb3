/*
 * Hooks the splash canvas up to a camera each time the component is enabled, and offers a
 * registration that can be called repeatedly.
 */
#include "gui/screens/FitSplashToGUICamera.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void FitSplashToGUICamera::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("FitSplashToGUICamera"))
        platform::ComponentRegistry::Register<FitSplashToGUICamera>("FitSplashToGUICamera");
}

void FitSplashToGUICamera::OnEnable() {
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    // The flag is set even when no canvas is found, so the search is not repeated on later
    // enables.
    if (!lookedUp) {
        canvas = object->GetComponent<platform::Canvas>();
        lookedUp = true;
    }
    std::shared_ptr<platform::Canvas> target = canvas.lock();
    if (!target) return;
    // Unlike the canvas, the camera is looked up afresh on every enable.
    target->worldCamera = object->GetComponentInParent<platform::Camera>();
    target->planeDistance = kPlaneDistance;
}

}  // namespace town
