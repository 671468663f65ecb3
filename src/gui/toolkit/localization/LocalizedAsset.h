// Swaps a target's main texture for the current language's texture of the same name.
#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace town::platform {
class Material;
}

namespace town {

// The target is a material, or a component whose material is localised (a renderer); other
// components are not supported.
class LocalizedAsset : public platform::Component {
  public:
    std::shared_ptr<platform::Material> material;
    std::weak_ptr<platform::Component> component;

    void Awake() override { Localize(); }
    // Replaces the target's main texture by Language::GetAsset of its name, when that exists.
    void Localize();
};

}  // namespace town
