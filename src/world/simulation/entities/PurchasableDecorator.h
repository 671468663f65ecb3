// The capability of being bought before use: the purchased flag and the touch sound.
#pragma once

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class PurchasableDecorator : public EntityDecorator {
  public:
    explicit PurchasableDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Variable "purchased"; true when absent or null.
    bool Purchased() const;
    void SetPurchased(bool value);

    // The core's touch sound while purchased, else invariable "sound_on_touch_error".
    std::optional<std::string> SoundOnTouch() const override;
};

}  // namespace town
