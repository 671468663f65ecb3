/*
 * Builds the building-drop factory and scales its sprite once, at construction.
 */
#include "economy/rewards/ItemDropCtor.h"

namespace town {

BuildingDropCtor::BuildingDropCtor(ItemDropDefinition definition, uint64_t creationTime,
                                   Identity id)
    : ItemDropCtor(std::move(definition), creationTime), id(std::move(id)) {
    // The parameter shadows the member and is already moved from, hence this->.
    if (const auto& sprite = this->definition.DisplayController())
        sprite->SetScale({BUILDING_DROP_SCALE, BUILDING_DROP_SCALE, BUILDING_DROP_SCALE});
}

}  // namespace town
