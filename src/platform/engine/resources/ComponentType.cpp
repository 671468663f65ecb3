// Field lookup of a component type.
#include "platform/engine/resources/ComponentType.h"

namespace town::platform {

// The pointer leads into the vector, so a later AddField that grows it leaves the pointer
// dangling.
const ComponentField* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

void ComponentType::AddField(ComponentField field) {
    for (auto& existing : fields_) {
        if (existing.name == field.name) {
            // Replacing in place keeps the field's position, so redeclaring an inherited field
            // does not change the order.
            existing = std::move(field);
            return;
        }
    }
    fields_.push_back(std::move(field));
}

}  // namespace town::platform
