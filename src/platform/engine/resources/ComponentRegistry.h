// Component types by name, so that templates can make engine and game components alike.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/resources/ComponentType.h"
#include "platform/engine/resources/ComponentTypeBuilder.h"

namespace town::platform {

// Engine components (cameras, mesh filters and renderers, ...) are registered when the
// registry is first used; game components register themselves before their templates load.
// Main thread only.
class ComponentRegistry {
  public:
    // Registers T (default-constructible) under the name, replacing an earlier registration of
    // that name; the builder declares its fields.
    template <class T>
    static ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        ComponentType& type =
            Add(std::make_shared<ComponentType>(std::move(name), std::type_index(typeid(T)), [] {
                return std::static_pointer_cast<Component>(std::make_shared<T>());
            }));
        return ComponentTypeBuilder<T>(type);
    }
    // Null when no type has the name / the exact type.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The same, shared: templates keep the types they use alive.
    static std::shared_ptr<const ComponentType> Share(std::string_view name);
    // Empties the object and component fields of a destroyed component (see
    // ComponentField::release); the scene calls it when it destroys a component.
    static void ReleaseReferences(Component& component);
    // Forgets a registration (tests).
    static void Remove(std::string_view name);

  private:
    static ComponentType& Add(std::shared_ptr<ComponentType> type);
};

template <class T>
template <class Base>
ComponentTypeBuilder<T>& ComponentTypeBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>, "Inherit names a base of the registered type");
    if (const ComponentType* base = ComponentRegistry::Find(std::type_index(typeid(Base)))) {
        for (const auto& field : base->fields()) type_->AddField(field);
    }
    return *this;
}

}  // namespace town::platform
