// The kind decorator of annexes: a building that belongs to a hub building.
#pragma once

#include <cstdint>
#include <optional>

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

// Made around a BuildingEntity, so an annex has every decorator of a building too.
class AnnexEntity : public EntityDecorator {
  public:
    static constexpr const char* TYPE = "annex";
    static constexpr const char* HUB_ID = "hub_id";
    static constexpr const char* HUB_DID = "hub_did";

    explicit AnnexEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    EntityType Type() const override { return EntityType::ANNEX; }

    // Invariable "hub_id": the hub's instance identity; no value when absent or null.
    std::optional<Identity> HubId() const;
    // Invariable "hub_did": the hub's definition id; no value when absent or null.
    std::optional<uint32_t> HubDid() const;

    // Registers this annex with its hub: the entity under "hub_id" in the game's entity
    // manager (an identity it does not hold is a KeyNotFoundException), else the first world
    // object whose definition id is "hub_did" (none: nothing happens, silently). Runs after
    // loading and again when construction completes; the hub lists the annex once.
    void PatchReferences(Game& game) override;

  protected:
    // Offers a StructureDecorator, which the core refuses: the building's is already there.
    void OnRegistered() override;
};

}  // namespace town
