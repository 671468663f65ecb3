// The kind decorator of landmarks: bought, then activated; no properties of its own.
#pragma once

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

// Registered after its PurchasableDecorator, so restoring a saved landmark runs the purchase
// decorator first and then the activation one.
class LandmarkEntity : public EntityDecorator {
  public:
    // Registers a PurchasableDecorator on the core before this one is registered.
    explicit LandmarkEntity(Entity& toDecorate);

    EntityType Type() const override { return EntityType::LANDMARK; }

  protected:
    // Adds structure and activation.
    void OnRegistered() override;
};

}  // namespace town
