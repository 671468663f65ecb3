// Makes a decorated entity of one blueprint, composed by the blueprint's primary type.
#pragma once

#include <memory>
#include <string>

#include "content/Blueprint.h"
#include "content/Ctor.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class EntityCtor : public Ctor<Entity> {
  public:
    explicit EntityCtor(std::shared_ptr<Blueprint> blueprint);

    // Create(id) under a new random identity.
    std::shared_ptr<Entity> Create() override;
    // The kind decorator of the primary type around a new core; for a type without a kind,
    // an error is logged and the bare core is returned.
    std::shared_ptr<Entity> Create(const Identity& id) override;

    // The flag's name ("BUILDING"), or its number when it is not a single named flag.
    static std::string TypeName(EntityType type);

    std::shared_ptr<Blueprint> blueprint;
};

}  // namespace town
