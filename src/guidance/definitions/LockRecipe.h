// The guidance step "lock_recipe": an unlocked recipe is locked again, recorded as "lr".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class LockRecipe : public SessionActionDefinition {
  public:
    static constexpr const char* ID = "id";

    static std::shared_ptr<LockRecipe> Create(const DictPtr& data, uint32_t id,
                                              ConditionPtr startConditions,
                                              uint32_t originatedFromQuest);

    // Fails without a did, with a negative one or when the recipe is not unlocked.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> Did() const { return did; }

  private:
    LockRecipe() = default;

    std::optional<int32_t> did;
};

}  // namespace town
