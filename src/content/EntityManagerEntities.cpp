// The live entities of one registry: creation through the factory, counts per blueprint.
#include <string>

#include "content/EntityManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "foundation/Exception.h"
#include "world/simulation/entities/Entity.h"

namespace town {

EntityPtr EntityManager::Create(EntityType types, int32_t did, bool incrementCount) {
    return Create(types, did, nullptr, incrementCount);
}

// The name comes from the same helper that GetEntityCount uses, so entities made by type and did
// are counted under the key that is later looked up.
EntityPtr EntityManager::Create(EntityType types, int32_t did, const Identity* id,
                                bool incrementCount) {
    return Create(EntityTypeNamingHelper::GetBlueprintName(types, did), id, incrementCount);
}

EntityPtr EntityManager::Create(const std::string& blueprint, bool incrementCount) {
    return Create(blueprint, nullptr, incrementCount);
}

// Gets or creates: a live id returns its entity as it is, without comparing the blueprint asked
// for. All the other overloads end here.
EntityPtr EntityManager::Create(const std::string& blueprint, const Identity* id,
                                bool incrementCount) {
    if (id != nullptr) {
        auto existing = entities.find(*id);
        // Already live: counted when it was made, so it is not counted again.
        if (existing != entities.end()) return existing->second;
    }
    // Checked before anything is made, so an unknown name leaves both the entities and the counts
    // unchanged.
    if (!factory.ctors.contains(blueprint))
        throw KeyNotFoundException("No blueprint named " + blueprint);
    EntityPtr entity = id != nullptr ? factory.Create(blueprint, *id) : factory.Create(blueprint);
    // Filed under the entity's own id, because the caller may have given none.
    entities.insert_or_assign(entity->Id(), entity);
    if (incrementCount) IncrementEntityCount(blueprint);
    return entity;
}

// A blueprint not seen before starts at zero, so its first call gives 1.
void EntityManager::IncrementEntityCount(const std::string& blueprint) { ++entityCount[blueprint]; }

// An id that is not live is ignored. The blueprint name has to be read before the erase, which
// drops this registry's hold on the entity.
void EntityManager::Destroy(const Identity& id) {
    auto found = entities.find(id);
    if (found == entities.end()) return;
    std::optional<std::string> name = found->second->BlueprintName();
    if (name) {
        auto count = entityCount.find(*name);
        // Looked up with find, so a blueprint that was never counted does not gain an entry of -1.
        if (count != entityCount.end()) --count->second;
    }
    entities.erase(found);
}

EntityPtr EntityManager::GetEntity(const Identity& id) const {
    auto found = entities.find(id);
    if (found == entities.end()) throw KeyNotFoundException("No live entity of " + id.ToString());
    return found->second;
}

// A blueprint without an entry counts as zero, and asking does not add one.
int32_t EntityManager::GetEntityCount(EntityType primaryType, int32_t did) const {
    auto found = entityCount.find(EntityTypeNamingHelper::GetBlueprintName(primaryType, did));
    return found == entityCount.end() ? 0 : found->second;
}

}  // namespace town
