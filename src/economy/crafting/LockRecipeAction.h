// The recorded action "lr": a recipe locked again by guidance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class LockRecipeAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "lr";

    explicit LockRecipeAction(int32_t did);

    // "did" required.
    static std::shared_ptr<LockRecipeAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // "LockRecipeAction", no target and no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;
    // Locks the recipe when the did is not negative and the recipe is unlocked; else nothing.
    void Apply(Game& game, uint64_t utcNow) override;
    // Takes the first occurrence of the did out of farm "recipes".
    void Confirm(const DictPtr& gameState) override;

    int32_t Did() const { return did; }

  private:
    int32_t did;
};

}  // namespace town
