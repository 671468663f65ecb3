/*
 * Links an annex to its hub by reading the hub's reference from the annex's fixed properties and
 * adding the annex to the hub's own list. The link is made in PatchReferences, not at
 * registration, because the hub must already exist to be found.
 */
#include "world/simulation/entities/AnnexEntity.h"

#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/PropertyBag.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

void AnnexEntity::OnRegistered() { EntityDecorator::Make<StructureDecorator>(*this); }

std::optional<Identity> AnnexEntity::HubId() const {
    if (!Invariable().ContainsKey(HUB_ID)) return std::nullopt;
    auto id = PropertyBag::GetObject<Identity>(Invariable(), HUB_ID);
    if (!id) return std::nullopt;
    return *id;
}

std::optional<uint32_t> AnnexEntity::HubDid() const {
    return PropertyBag::GetNullable<uint32_t>(Invariable(), HUB_DID);
}

void AnnexEntity::PatchReferences(Game& game) {
    // The instance identity wins: when it is present, "hub_did" is not tried, even if the lookup
    // fails.
    if (std::optional<Identity> hubId = HubId()) {
        EntityPtr hub = game.entities->GetEntity(*hubId);
        hub->GetDecorator<BuildingEntity>()->RegisterAnnex(Self());
    } else if (std::optional<uint32_t> hubDid = HubDid()) {
        // The definition id is read unsigned but searched signed, hence the cast. Without a
        // simulation the hub stays null and registration is skipped.
        Simulated* hub = game.simulation ? game.simulation->FindSimulated(std::optional<int32_t>(
                                               static_cast<int32_t>(*hubDid)))
                                         : nullptr;
        if (hub) hub->GetEntity<BuildingEntity>()->RegisterAnnex(Self());
    }
    EntityDecorator::PatchReferences(game);
}

}  // namespace town
