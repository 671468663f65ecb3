// The capability of a vendor building; so far only made and registered.
#pragma once

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class VendingDecorator : public EntityDecorator {
  public:
    explicit VendingDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}
};

}  // namespace town
