#include "world/behaviours/SimulatedAnnex.h"

#include <memory>

#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

Simulated& Simulated::Annex::Extend(Simulated& simulated, Simulation&) {
    const EntityPtr& entity = simulated.Entity();
    if (!entity->HasDecorator<AnnexEntity>())
        entity->AddDecorator(std::make_unique<AnnexEntity>(*entity));
    return simulated;
}

}  // namespace town
