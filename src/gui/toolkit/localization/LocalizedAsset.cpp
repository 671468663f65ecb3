/*
 * Resolves a material, either the one set directly or a renderer component's shared one, and swaps
 * its main texture for the asset Language::GetAsset finds under the same name. When a step yields
 * nothing, the current texture stays.
 */
#include "gui/toolkit/localization/LocalizedAsset.h"

#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"

namespace town {

void LocalizedAsset::Localize() {
    std::shared_ptr<platform::Material> target = material;
    if (target == nullptr) {
        std::shared_ptr<platform::Component> c = component.lock();
        if (c == nullptr) {
            MVUtils::ErrorLog(Value("LocalizedAsset target is null"));
            return;
        }
        auto* renderer = dynamic_cast<platform::Renderer*>(c.get());
        if (renderer == nullptr) {
            MVUtils::ErrorLog(Value("Could not localize this object type: " + c->TypeName()));
            return;
        }
        // The swap changes the shared material itself, so whatever else holds that material gets
        // the new texture too.
        target = renderer->sharedMaterial();
        if (target == nullptr) return;
    }
    std::shared_ptr<platform::Texture> current = target->mainTexture();
    if (current == nullptr) return;
    platform::Asset localized = Language::GetAsset(current->name);
    if (auto texture = localized.As<platform::Texture>()) target->SetMainTexture(texture);
}

}  // namespace town
