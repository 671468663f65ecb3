/*
 * Builds an atlas image at run time and resizes its sprite from a pulser that it owns. Create
 * makes the scene object, initialises the image and gives it the resting size before the pulser
 * exists; from then on the pulser calls back into OnPulserUpdate. No method here asks for a pulse;
 * Pulser() hands the pulser out for that.
 */
#include "gui/toolkit/widgets/KXGUIPulseImage.h"

#include <string>

#include "gui/toolkit/atlas/ZNSprite.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneObject.h"

namespace town {

std::shared_ptr<KXGUIPulseImage> KXGUIPulseImage::Create(KXGUIElement* parent,
                                                         const std::string& asset,
                                                         platform::Vector2 restingSize,
                                                         float amplitude, float period,
                                                         Callback onCompleteCallback) {
    platform::SceneObjectPtr object =
        platform::SceneObject::Create("KXGUIPulseImage_" + std::to_string(InstanceID()));
    auto image = object->AddComponent<KXGUIPulseImage>();
    image->Initialize(parent, platform::Rect(0.0f, 0.0f, -1.0f, -1.0f), asset);
    image->SetSize(restingSize);
    image->InitializePulser(restingSize, amplitude, period, std::move(onCompleteCallback));
    return image;
}

void KXGUIPulseImage::InitializePulser(platform::Vector2 restingSize, float amplitude, float period,
                                       Callback onCompleteCallback) {
    if (pulser) pulser->Destroy();
    pulser = std::make_unique<DeferredPulser>(
        restingSize, amplitude, period, [this] { OnPulserUpdate(); },
        std::move(onCompleteCallback));
}

void KXGUIPulseImage::OnPulserUpdate() {
    // Covers a callback that comes after the image's destruction or while no pulser is held.
    if (IsDestroyed() || !pulser) return;
    if (ZNSprite* picture = sprite()) picture->SetSize(pulser->Size());
}

void KXGUIPulseImage::Destroy() {
    // The pulser stays held after this, so OnDestroy can call its Destroy again; that call has to
    // tolerate a repeat.
    if (pulser) pulser->Destroy();
    if (platform::SceneObject* object = sceneObject()) platform::SceneObject::Destroy(object);
}

void KXGUIPulseImage::OnDestroy() {
    if (pulser) pulser->Destroy();
    KXGUIAtlasImage::OnDestroy();
}

}  // namespace town
