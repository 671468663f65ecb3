/*
 * Composes debris by registering its capabilities once the debris decorator itself is on the core,
 * and keeps its expansion id in the variable bag.
 */
#include "world/simulation/entities/DebrisEntity.h"

#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/PurchasableDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

void DebrisEntity::OnRegistered() {
    EntityDecorator::Make<PurchasableDecorator>(*this);
    EntityDecorator::Make<ClearableDecorator>(*this);
    EntityDecorator::Make<StructureDecorator>(*this);
}

std::optional<int32_t> DebrisEntity::ExpansionId() const {
    return PropertyBag::GetNullable<int32_t>(Variable(), "expansionId");
}

// An empty value still writes the key; ExpansionId then reads it back as no value.
void DebrisEntity::SetExpansionId(std::optional<int32_t> value) {
    Variable().SetItem("expansionId", PropertyBag::ToValue(value));
}

}  // namespace town
