/*
 * Keeps the purchased flag in the variable bag and lets it choose between the core's touch sound
 * and the error sound.
 */
#include "world/simulation/entities/PurchasableDecorator.h"

#include "world/simulation/entities/PropertyBag.h"

namespace town {

bool PurchasableDecorator::Purchased() const {
    return PropertyBag::GetOr<bool>(Variable(), "purchased", true);
}

void PurchasableDecorator::SetPurchased(bool value) { Variable().SetItem("purchased", value); }

std::optional<std::string> PurchasableDecorator::SoundOnTouch() const {
    if (Purchased()) return core->SoundOnTouch();
    // The key must exist once an unpurchased entity is touched; a null value means no sound.
    return PropertyBag::GetNullableRequired<std::string>(Invariable(), "sound_on_touch_error");
}

}  // namespace town
