// The capability of being activated: the activation time and its saved form.
#pragma once

#include <cstdint>

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class ActivatableDecorator : public EntityDecorator {
  public:
    explicit ActivatableDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Variable "activatedTime": when the object was activated; 0 (never) when absent or null.
    uint64_t Activated() const;
    void SetActivated(uint64_t value);

    // Writes saved "activated_time" = Activated.
    void SerializeDecorator(const DictPtr& data) override;
    // Restores Activated from saved "activated_time" when present.
    void DeserializeDecorator(const DictPtr& data) override;

    using EntityDecorator::Serialize;
    // Writes a building's saved "activated_time" = startTime.
    static void Serialize(const DictPtr& data, uint64_t startTime);
};

}  // namespace town
