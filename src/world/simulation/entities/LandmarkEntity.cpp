/*
 * Registers purchase, then the landmark itself, then structure and activation; saving and
 * restoring follow that order.
 */
#include "world/simulation/entities/LandmarkEntity.h"

#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

LandmarkEntity::LandmarkEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {
    // Runs while this object is still being constructed, before Make offers it to the core.
    EntityDecorator::Make<PurchasableDecorator>(toDecorate);
}

void LandmarkEntity::OnRegistered() {
    EntityDecorator::Make<StructureDecorator>(*this);
    EntityDecorator::Make<ActivatableDecorator>(*this);
}

}  // namespace town
