/*
 * Keeps a switched-off camera on a scene object of its own and renders one subject at a time with
 * it. SetLayer divides the layers between this camera and the main one, and RenderSubjectToTexture
 * then lifts a subject onto the rig's layer just for one Render call. The rig object owns the
 * camera, so the raw camera pointer is good only as long as that object lives.
 */
#include "presentation/ULRenderTextureCameraRig.h"

#include "platform/engine/CameraClearFlags.h"
#include "platform/engine/LayerMask.h"

namespace town {

ULRenderTextureCameraRig::ULRenderTextureCameraRig()
    : rig(platform::SceneObject::Create("ULRenderTextureCameraRig")) {
    // Either early return leaves camera null, which the other methods test before they use it.
    if (!rig) return;
    camera = rig->AddComponent<platform::Camera>().get();
    if (!camera) return;
    camera->SetEnabled(false);
    camera->targetTexture.reset();
    camera->cullingMask = 0;
    camera->clearFlags = platform::CameraClearFlags::SolidColor;
    camera->backgroundColor = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

ULRenderTextureCameraRig::ULRenderTextureCameraRig(int32_t value) : ULRenderTextureCameraRig() {
    SetLayer(value);
}

ULRenderTextureCameraRig::~ULRenderTextureCameraRig() {
    // The object may already have been destroyed elsewhere, so it is destroyed here only if it
    // still exists.
    if (rig && !rig->IsDestroyed()) platform::SceneObject::Destroy(rig.get());
}

void ULRenderTextureCameraRig::SetLayer(int32_t value) {
    platform::Camera* mainCamera = platform::Camera::main();
    if (mainCamera == camera) mainCamera = nullptr;
    // The old layer is given back before the new one is taken, so setting the same layer again
    // still ends with it on the rig's camera and off the main one.
    if (mainCamera) mainCamera->cullingMask |= platform::LayerMask::MaskOf(layer);
    if (camera) camera->cullingMask &= ~platform::LayerMask::MaskOf(layer);
    layer = value;
    if (mainCamera) mainCamera->cullingMask &= ~platform::LayerMask::MaskOf(layer);
    if (camera) camera->cullingMask |= platform::LayerMask::MaskOf(layer);
}

void ULRenderTextureCameraRig::RenderSubjectToTexture(platform::SceneObject* subject,
                                                      const ULRenderTexture& renderTexture,
                                                      const RelativeCamDelegate& camDelegate) {
    if (!subject || !camera) return;
    // Read before the move, because the subject no longer knows its former layer afterwards.
    const int32_t subjectLayer = subject->layer();
    SetRenderLayer(subject, layer);
    camera->targetTexture = renderTexture.RTexture();
    // Runs after the target is set and before Render, so the callback can still adjust the camera
    // for this picture. Without a callback the camera renders from where it last stood.
    if (camDelegate) camDelegate(subject, camera);
    camera->Render();
    SetRenderLayer(subject, subjectLayer);
}

void ULRenderTextureCameraRig::SetRenderLayer(platform::SceneObject* subject, int32_t value) {
    if (!subject) return;
    subject->SetLayer(value);
    for (const platform::SceneObjectPtr& child : subject->children())
        SetRenderLayer(child.get(), value);
}

}  // namespace town
