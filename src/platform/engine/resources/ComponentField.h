// One serialized field of a component type: read from a template, set on a copy, copied.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/resources/JsonNode.h"
#include "platform/engine/resources/ReferenceMap.h"
#include "platform/engine/resources/TemplateReadContext.h"

namespace town::platform {

struct ComponentField {
    std::string name;
    // The template's value for the field (throws ResourceFormatError when it does not fit).
    std::function<std::any(const JsonNode& value, TemplateReadContext& context)> parse;
    // Sets a read value on a new component.
    std::function<void(Component& target, const std::any& stored, const ReferenceMap& map)> apply;
    // Copies the field from a live component to its copy.
    std::function<void(const Component& source, Component& target, const ReferenceMap& map)> copy;
    // For fields that hold objects or components: empties the field, so that references
    // between destroyed components do not keep each other alive. Empty for other fields.
    std::function<void(Component& target)> release;
};

}  // namespace town::platform
