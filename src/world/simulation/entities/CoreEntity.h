// The centre of an entity: identity, definition id, the two property bags and the decorators.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "world/simulation/entities/Entity.h"

namespace town {

class Blueprint;

// Always owned by a std::shared_ptr (decorators are made through it). Holds its decorators in
// registration order, at most one per exact class.
class CoreEntity : public Entity, public std::enable_shared_from_this<CoreEntity> {
  public:
    // The key under which an object's state posts itself when it asks for its interface.
    static constexpr const char* REQUEST_INTERFACE = "RequestEntityInterface";

    // Shares the blueprint's invariable table, copies its variable defaults and reads "did".
    CoreEntity(Identity id, const Blueprint& blueprint);
    ~CoreEntity() override;

    EntityDecorator& AddDecorator(std::unique_ptr<EntityDecorator> decorator) override;
    // The decorator registered under exactly this class, or null.
    EntityDecorator* FindDecorator(std::type_index type) const;
    // The registered decorators in registration order.
    std::vector<EntityDecorator*> Decorators() const;

    const Identity& Id() const override { return id; }
    int32_t DefinitionId() const override { return did; }
    EntityType AllTypes() const override;
    EntityType Type() const override { return EntityType::CORE; }
    std::optional<std::string> BlueprintName() const override;
    std::optional<std::string> Name() const override;
    const ReadOnlyIndexer& Invariable() const override { return iindexer; }
    ReadWriteIndexer& Variable() override { return vindexer; }
    const ReadWriteIndexer& Variable() const override { return vindexer; }
    std::optional<std::string> SoundOnTouch() const override;
    std::optional<std::string> SoundOnSelect() const override;
    void PatchReferences(Game& game) override;
    void Serialize(const DictPtr& data) override;
    void Deserialize(const DictPtr& data) override;
    CoreEntity& Core() override { return *this; }
    const CoreEntity& Core() const override { return *this; }

    Identity id;
    DictPtr iproperties;
    ReadOnlyIndexer iindexer;
    DictPtr vproperties;
    ReadWriteIndexer vindexer;
    int32_t did;

  private:
    std::vector<std::pair<std::type_index, std::unique_ptr<EntityDecorator>>> decorators_;
};

}  // namespace town
