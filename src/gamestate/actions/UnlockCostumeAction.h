// The recorded action "uc": a costume unlocked by a quest or bought in the store.
#pragma once

#include <cstdint>
#include <memory>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class UnlockCostumeAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "uc";

    explicit UnlockCostumeAction(int32_t costumeDID);

    // "costume_did" is required.
    static std::shared_ptr<UnlockCostumeAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The base replay, then the costume manager unlocks the did.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends the did to farm "costumes" (made when absent) unless the list holds it.
    void Confirm(const DictPtr& gameState) override;

    int32_t CostumeDID() const { return m_nCostumeDID; }

  private:
    int32_t m_nCostumeDID;
};

}  // namespace town
