/*
 * Keeps the state shared by all decorators of one entity: two property bags behind indexers, and
 * the decorators themselves, found by a linear search on their exact class. Decorators forward
 * their calls here, so saving or restoring through any handle that does not override this reaches
 * every registered decorator.
 */
#include "world/simulation/entities/CoreEntity.h"

#include "content/Blueprint.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

// Members are initialised in declaration order, and this relies on it: each indexer wraps the bag
// set just before it, and did is read through iindexer, so it has to come last.
CoreEntity::CoreEntity(Identity id, const Blueprint& blueprint)
    : id(std::move(id)),
      iproperties(blueprint.InvariableProperties()),
      iindexer(iproperties),
      vproperties(blueprint.VariableProperties()),
      vindexer(vproperties),
      did(PropertyBag::Get<int32_t>(iindexer, "did")) {}

CoreEntity::~CoreEntity() = default;

// The typeid of a reference gives the run-time class, so a DebrisEntity passed as an
// EntityDecorator is filed under DebrisEntity. It has to be taken before the pointer is moved
// from.
EntityDecorator& CoreEntity::AddDecorator(std::unique_ptr<EntityDecorator> decorator) {
    const EntityDecorator& added = *decorator;
    std::type_index type(typeid(added));
    if (EntityDecorator* kept = FindDecorator(type)) return *kept;
    decorators_.emplace_back(type, std::move(decorator));
    // This refers to the heap object, not to the vector slot, so it stays valid when later
    // registrations make the vector grow.
    return *decorators_.back().second;
}

EntityDecorator* CoreEntity::FindDecorator(std::type_index type) const {
    for (const auto& [key, decorator] : decorators_)
        if (key == type) return decorator.get();
    return nullptr;
}

std::vector<EntityDecorator*> CoreEntity::Decorators() const {
    std::vector<EntityDecorator*> result;
    result.reserve(decorators_.size());
    for (const auto& entry : decorators_) result.push_back(entry.second.get());
    return result;
}

// A decorator that does not override Type, such as ClearableDecorator, forwards to the core and
// adds only CORE, which is already set.
EntityType CoreEntity::AllTypes() const {
    EntityType types = EntityType::CORE;
    for (const auto& entry : decorators_) types |= entry.second->Type();
    return types;
}

std::optional<std::string> CoreEntity::BlueprintName() const {
    return PropertyBag::GetNullableRequired<std::string>(iindexer, "blueprint");
}

std::optional<std::string> CoreEntity::Name() const {
    return PropertyBag::GetNullableRequired<std::string>(iindexer, "name");
}

std::optional<std::string> CoreEntity::SoundOnTouch() const {
    return PropertyBag::GetNullableRequired<std::string>(iindexer, "sound_on_touch");
}

std::optional<std::string> CoreEntity::SoundOnSelect() const {
    return PropertyBag::GetNullableRequired<std::string>(iindexer, "sound_on_select");
}

void CoreEntity::PatchReferences(Game&) {}

// By index: a decorator may register another one while it runs.
void CoreEntity::Serialize(const DictPtr& data) {
    for (size_t i = 0; i < decorators_.size(); ++i) decorators_[i].second->SerializeDecorator(data);
}

// The size is read again on each pass, so a decorator appended while another restores itself is
// restored from the same data too.
void CoreEntity::Deserialize(const DictPtr& data) {
    for (size_t i = 0; i < decorators_.size(); ++i)
        decorators_[i].second->DeserializeDecorator(data);
}

}  // namespace town
