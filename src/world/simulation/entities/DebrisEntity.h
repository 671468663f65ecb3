// The kind decorator of debris: bought, cleared over time, lying on an expansion slot.
#pragma once

#include <cstdint>
#include <optional>

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class DebrisEntity : public EntityDecorator {
  public:
    explicit DebrisEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    EntityType Type() const override { return EntityType::DEBRIS; }

    // Variable "expansionId": no value when absent or null.
    std::optional<int32_t> ExpansionId() const;
    void SetExpansionId(std::optional<int32_t> value);

  protected:
    // Adds purchase, clearing and structure.
    void OnRegistered() override;
};

}  // namespace town
