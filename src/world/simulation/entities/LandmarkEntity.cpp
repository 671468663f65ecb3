#include "world/simulation/LandmarkEntity.h"

#include "world/simulation/ActivatableDecorator.h"
#include "world/simulation/PurchasableDecorator.h"
#include "world/simulation/StructureDecorator.h"

namespace town {

LandmarkEntity::LandmarkEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {
    EntityDecorator::Make<PurchasableDecorator>(toDecorate);
}

void LandmarkEntity::OnRegistered() {
    EntityDecorator::Make<StructureDecorator>(*this);
    EntityDecorator::Make<ActivatableDecorator>(*this);
}

}  // namespace town
