// The data of one world object: a core of property bags seen through its decorators.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/EntityType.h"
#include "foundation/Dictionary.h"
#include "foundation/ReadOnlyIndexer.h"
#include "foundation/ReadWriteIndexer.h"
#include "gamestate/Identity.h"

namespace town {

class CoreEntity;
class EntityDecorator;
class Game;

// Every handle to an entity (core or decorator) shares ownership of its core, and the core
// owns its decorators. GetDecorator and HasDecorator are defined in EntityDecorator.h: include
// it to call them.
class Entity {
  public:
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // The decorator registered under exactly class T; a missing one is logged as a warning,
    // made around the core and registered.
    template <class T>
    std::shared_ptr<T> GetDecorator();
    // Whether a decorator of exactly class T is registered.
    template <class T>
    bool HasDecorator() const;

    // Offers a decorator to the core: registered under its exact class unless that class is
    // already there, in which case the offered one is destroyed. Returns the decorator that
    // stays registered under that class.
    virtual EntityDecorator& AddDecorator(std::unique_ptr<EntityDecorator> decorator) = 0;

    virtual const Identity& Id() const = 0;
    virtual int32_t DefinitionId() const = 0;
    // CORE OR the Type of every registered decorator.
    virtual EntityType AllTypes() const = 0;
    virtual EntityType Type() const = 0;
    // Invariable "blueprint": the type word, "_", the did.
    virtual std::optional<std::string> BlueprintName() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual const ReadOnlyIndexer& Invariable() const = 0;
    virtual ReadWriteIndexer& Variable() = 0;
    virtual const ReadWriteIndexer& Variable() const = 0;
    virtual std::optional<std::string> SoundOnTouch() const = 0;
    virtual std::optional<std::string> SoundOnSelect() const = 0;
    // Run once every entity of a loaded game exists; only the held object's own override runs.
    virtual void PatchReferences(Game& game) = 0;
    // Every registered decorator writes its saved keys into data, in registration order.
    virtual void Serialize(const DictPtr& data) = 0;
    // Every registered decorator restores its saved keys from data, in registration order;
    // a decorator may add keys to data.
    virtual void Deserialize(const DictPtr& data) = 0;
    virtual CoreEntity& Core() = 0;
    virtual const CoreEntity& Core() const = 0;

  protected:
    Entity() = default;
};

using EntityPtr = std::shared_ptr<Entity>;

}  // namespace town
