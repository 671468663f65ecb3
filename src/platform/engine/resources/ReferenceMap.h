// Where the object references of a copy point: into the new objects of the same copy.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/TemplateReadContext.h"

namespace town::platform {

// Filled by the Instantiator. A copy of a template resolves references by their number; a
// copy of a live object maps each source object and component inside the copied tree to its
// copy, and leaves references to anything outside the tree as they are.
class ReferenceMap {
  public:
    SceneObjectPtr Object(ReferenceId reference) const;
    SceneObjectPtr Remap(const SceneObjectPtr& source) const;
    std::shared_ptr<Component> Remap(const std::shared_ptr<Component>& source) const;
    // Logs a template reference whose object has no component of the field's type.
    static void ReportMissingComponent(const SceneObject& object, std::type_index type);

    // Template copies: object per reference number.
    std::vector<SceneObjectPtr> byReference;
    // Live copies: source -> copy.
    std::unordered_map<const SceneObject*, SceneObjectPtr> objects;
    std::unordered_map<const Component*, std::shared_ptr<Component>> components;
};

}  // namespace town::platform
