/*
 * Turns a blueprint into a live entity: a fresh core is made from the blueprint's tables, then the
 * kind decorator chosen by the primary type is registered on it and adds its own capabilities. The
 * caller gets a handle to that decorator which also keeps the core alive.
 */
#include "world/simulation/entities/EntityCtor.h"

#include "foundation/MVUtils.h"
#include "world/simulation/entities/AnnexEntity.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/DebrisEntity.h"
#include "world/simulation/entities/LandmarkEntity.h"
#include "world/simulation/entities/ResidentEntity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

EntityCtor::EntityCtor(std::shared_ptr<Blueprint> blueprint) : blueprint(std::move(blueprint)) {}

std::shared_ptr<Entity> EntityCtor::Create() { return Create(Identity()); }

std::shared_ptr<Entity> EntityCtor::Create(const Identity& id) {
    EntityType type = blueprint->PrimaryType();
    // The core needs a shared_ptr owner before any Make call, since Make uses shared_from_this to
    // build the handle it returns. That handle shares ownership, so the core outlives this local
    // pointer.
    auto core = std::make_shared<CoreEntity>(id, *blueprint);
    switch (type) {
        case EntityType::RESIDENT:
        case EntityType::WORKER:
        case EntityType::WANDERER:
            return EntityDecorator::Make<ResidentEntity>(*core);
        case EntityType::DEBRIS:
            return EntityDecorator::Make<DebrisEntity>(*core);
        case EntityType::LANDMARK:
            return EntityDecorator::Make<LandmarkEntity>(*core);
        case EntityType::BUILDING:
            return EntityDecorator::Make<BuildingEntity>(*core);
        case EntityType::ANNEX:
            // An annex is also a building: the inner Make registers BuildingEntity first, and the
            // outer one registers AnnexEntity on the same core. Both can then be found by
            // GetDecorator, and the building is saved and restored before the annex.
            return EntityDecorator::Make<AnnexEntity>(
                *EntityDecorator::Make<BuildingEntity>(*core));
        case EntityType::TREASURE:
            return EntityDecorator::Make<TreasureEntity>(*core);
        default:
            MVUtils::ErrorLog(Value("Unexpected entity type (" + TypeName(type) + ")"));
            return core;
    }
}

// The switch has no default, so a combination of flags such as CORE with BUILDING matches no case
// and falls through to the number below.
std::string EntityCtor::TypeName(EntityType type) {
    switch (type) {
        case EntityType::INVALID:
            return "INVALID";
        case EntityType::CORE:
            return "CORE";
        case EntityType::RESIDENT:
            return "RESIDENT";
        case EntityType::WORKER:
            return "WORKER";
        case EntityType::DEBRIS:
            return "DEBRIS";
        case EntityType::LANDMARK:
            return "LANDMARK";
        case EntityType::BUILDING:
            return "BUILDING";
        case EntityType::ANNEX:
            return "ANNEX";
        case EntityType::TREASURE:
            return "TREASURE";
        case EntityType::WANDERER:
            return "WANDERER";
        case EntityType::COSTUME:
            return "COSTUME";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace town
