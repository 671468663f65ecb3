// Factories of item drops: one per drop a reward makes, asked for the drop at its release point.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/rewards/ItemDropKinds.h"

namespace town {

// Holds what is fixed when the reward is granted; the place, throw and callback arrive later
// through CreateItemDrop. Subclasses add the data of their own kind.
class ItemDropCtor {
  public:
    ItemDropCtor(ItemDropDefinition definition, uint64_t creationTime)
        : definition(std::move(definition)), creationTime(creationTime) {}
    virtual ~ItemDropCtor() = default;

    // The overrides pass the callback into the new drop and keep no reference to the drop, so the
    // caller owns the result.
    virtual ItemDropPtr CreateItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                                       platform::Vector3 direction,
                                       ItemDrop::Callback onCleanupComplete) = 0;

    const ItemDropDefinition& Definition() const { return definition; }
    uint64_t CreationTime() const { return creationTime; }

  protected:
    ItemDropDefinition definition;
    // When the reward was granted, UTC epoch seconds.
    uint64_t creationTime;
};

using ItemDropCtorPtr = std::shared_ptr<ItemDropCtor>;

// Factory of a drop worth a number of units of one resource, the resource being the definition's
// did.
class ResourceDropCtor : public ItemDropCtor {
  public:
    ResourceDropCtor(ItemDropDefinition definition, uint64_t creationTime, int32_t amount)
        : ItemDropCtor(std::move(definition), creationTime), amount(amount) {}
    ItemDropPtr CreateItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                               platform::Vector3 direction,
                               ItemDrop::Callback onCleanupComplete) override {
        // The definition is copied, not moved, so the factory stays usable; the copies still share
        // one sprite through the definition's shared pointer.
        return std::make_shared<ResourceDrop>(position, fixedOffset, direction, definition,
                                              creationTime, std::move(onCleanupComplete), amount);
    }
    int32_t Amount() const { return amount; }

  private:
    int32_t amount;
};

// The identity is chosen before the drop exists and becomes that of the building entity made at
// collection, so one factory stands for one building.
class BuildingDropCtor : public ItemDropCtor {
  public:
    static constexpr float BUILDING_DROP_SCALE = 0.7f;

    // Shrinks the drop's sprite: buildings drop smaller than their icons.
    BuildingDropCtor(ItemDropDefinition definition, uint64_t creationTime, Identity id);
    ItemDropPtr CreateItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                               platform::Vector3 direction,
                               ItemDrop::Callback onCleanupComplete) override {
        // The id is copied, so a second call would give a second drop for the same building
        // identity.
        return std::make_shared<BuildingDrop>(position, fixedOffset, direction, definition,
                                              creationTime, std::move(onCleanupComplete), id);
    }
    const Identity& Id() const { return id; }

  private:
    Identity id;
};

// The factory of a drop kind that needs nothing beyond the definition.
template <class Drop>
class PlainDropCtor : public ItemDropCtor {
  public:
    using ItemDropCtor::ItemDropCtor;
    ItemDropPtr CreateItemDrop(platform::Vector3 position, platform::Vector3 fixedOffset,
                               platform::Vector3 direction,
                               ItemDrop::Callback onCleanupComplete) override {
        // Drop must have a constructor that takes these six arguments in this order, as RecipeDrop
        // and MovieDrop do; a kind with more data needs its own factory.
        return std::make_shared<Drop>(position, fixedOffset, direction, definition, creationTime,
                                      std::move(onCleanupComplete));
    }
};

using RecipeDropCtor = PlainDropCtor<RecipeDrop>;
using MovieDropCtor = PlainDropCtor<MovieDrop>;

}  // namespace town
