// Reference resolution for copies.
#include "platform/engine/resources/ReferenceMap.h"

#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/services/LogSink.h"

namespace town::platform {

// The default id of -1 and a number past the end both give null, so a field without a reference
// needs no separate check.
SceneObjectPtr ReferenceMap::Object(ReferenceId reference) const {
    if (reference.id < 0 || static_cast<size_t>(reference.id) >= byReference.size()) return nullptr;
    return byReference[static_cast<size_t>(reference.id)];
}

// Looks up by address. Null stays null, and a source without an entry comes back unchanged.
SceneObjectPtr ReferenceMap::Remap(const SceneObjectPtr& source) const {
    if (!source) return nullptr;
    auto it = objects.find(source.get());
    return it == objects.end() ? source : it->second;
}

std::shared_ptr<Component> ReferenceMap::Remap(const std::shared_ptr<Component>& source) const {
    if (!source) return nullptr;
    auto it = components.find(source.get());
    return it == components.end() ? source : it->second;
}

// For a type the registry doesn't know, the message falls back to the language's own type name,
// whose spelling depends on the toolchain.
void ReferenceMap::ReportMissingComponent(const SceneObject& object, std::type_index type) {
    const ComponentType* known = ComponentRegistry::Find(type);
    LogSink::Warning("Template reference to '" + object.name() + "' finds no component of type " +
                     (known ? known->name() : std::string(type.name())));
}

}  // namespace town::platform
