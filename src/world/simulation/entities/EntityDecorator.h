// A view of an entity's core for one kind of object or one capability, and how one is made.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>

#include "world/simulation/entities/CoreEntity.h"

namespace town {

// Holds nothing but its core (a few subclasses add run-time fields); the core owns it.
// Decorators are made only through Make, which offers the new one to the core.
class EntityDecorator : public Entity {
  public:
    ~EntityDecorator() override = default;

    // Makes a T around toDecorate's core and offers it to the core. When accepted, T's
    // OnRegistered runs (kind decorators add their capabilities there); when the class is
    // already registered, the new one is destroyed. Returns the T registered on the core,
    // sharing the core's ownership. The core must be owned by a std::shared_ptr.
    template <class T>
    static std::shared_ptr<T> Make(Entity& toDecorate) {
        static_assert(std::is_base_of_v<EntityDecorator, T>);
        CoreEntity& core = toDecorate.Core();
        auto made = std::make_unique<T>(toDecorate);
        T* raw = made.get();
        EntityDecorator& kept = core.AddDecorator(std::move(made));
        if (&kept == static_cast<EntityDecorator*>(raw)) kept.OnRegistered();
        return std::shared_ptr<T>(core.shared_from_this(), static_cast<T*>(&kept));
    }

    // The handle of this decorator, sharing the core's ownership.
    std::shared_ptr<EntityDecorator> Self() {
        return std::shared_ptr<EntityDecorator>(core->shared_from_this(), this);
    }

    EntityDecorator& AddDecorator(std::unique_ptr<EntityDecorator> decorator) override {
        return core->AddDecorator(std::move(decorator));
    }
    const Identity& Id() const override { return core->Id(); }
    int32_t DefinitionId() const override { return core->DefinitionId(); }
    EntityType AllTypes() const override { return core->AllTypes(); }
    EntityType Type() const override { return core->Type(); }
    std::optional<std::string> BlueprintName() const override { return core->BlueprintName(); }
    std::optional<std::string> Name() const override { return core->Name(); }
    const ReadOnlyIndexer& Invariable() const override { return core->Invariable(); }
    ReadWriteIndexer& Variable() override { return core->Variable(); }
    const ReadWriteIndexer& Variable() const override { return core->Variable(); }
    std::optional<std::string> SoundOnTouch() const override { return core->SoundOnTouch(); }
    std::optional<std::string> SoundOnSelect() const override { return core->SoundOnSelect(); }
    void PatchReferences(Game& game) override { core->PatchReferences(game); }
    void Serialize(const DictPtr& data) override { core->Serialize(data); }
    void Deserialize(const DictPtr& data) override { core->Deserialize(data); }
    CoreEntity& Core() override { return *core; }
    const CoreEntity& Core() const override { return *core; }

    // This decorator's saved keys; nothing by default.
    virtual void SerializeDecorator(const DictPtr& data);
    virtual void DeserializeDecorator(const DictPtr& data);

  protected:
    explicit EntityDecorator(Entity& toDecorate) : core(&toDecorate.Core()) {}

    // Runs once, right after the core registered this decorator.
    virtual void OnRegistered() {}

    // Not owning: the core owns this decorator.
    CoreEntity* core;

    // Logs the missing-decorator warning for GetDecorator.
    static void WarnMissing(const std::type_info& type);

    friend class Entity;
};

template <class T>
std::shared_ptr<T> Entity::GetDecorator() {
    CoreEntity& core = Core();
    if (EntityDecorator* found = core.FindDecorator(std::type_index(typeid(T))))
        return std::shared_ptr<T>(core.shared_from_this(), static_cast<T*>(found));
    EntityDecorator::WarnMissing(typeid(T));
    return EntityDecorator::Make<T>(core);
}

template <class T>
bool Entity::HasDecorator() const {
    return Core().FindDecorator(std::type_index(typeid(T))) != nullptr;
}

}  // namespace town
