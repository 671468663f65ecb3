// A component type known by name: how to make one and its serialized fields.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/resources/ComponentField.h"

namespace town::platform {

class ComponentType {
  public:
    using Factory = std::function<std::shared_ptr<Component>()>;

    ComponentType(std::string name, std::type_index type, Factory factory)
        : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::shared_ptr<Component> Create() const { return factory_(); }

    // Fields in the order they were added.
    const std::vector<ComponentField>& fields() const { return fields_; }
    const ComponentField* FindField(std::string_view name) const;
    // Adds a field, or replaces the one with the same name.
    void AddField(ComponentField field);

  private:
    std::string name_;
    std::type_index type_;
    Factory factory_;
    std::vector<ComponentField> fields_;
};

}  // namespace town::platform
