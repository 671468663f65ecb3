/*
 * Gives an annex its structure decorator on registration and reads its optional link to a hub from
 * the blueprint's properties.
 */
#include "world/simulation/AnnexEntity.h"

#include "world/simulation/PropertyBag.h"
#include "world/simulation/StructureDecorator.h"

namespace town {

void AnnexEntity::OnRegistered() { EntityDecorator::Make<StructureDecorator>(*this); }

std::optional<Identity> AnnexEntity::HubId() const {
    // An absent key and a null identity both mean no hub.
    if (!Invariable().ContainsKey(HUB_ID)) return std::nullopt;
    auto id = PropertyBag::GetObject<Identity>(Invariable(), HUB_ID);
    if (!id) return std::nullopt;
    return *id;
}

std::optional<uint32_t> AnnexEntity::HubDid() const {
    return PropertyBag::GetNullable<uint32_t>(Invariable(), HUB_DID);
}

}  // namespace town
