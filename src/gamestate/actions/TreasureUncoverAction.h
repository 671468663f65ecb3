// The recorded action "tu": the player started digging up a treasure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class TreasureUncoverAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "tu";

    TreasureUncoverAction(Identity target, uint64_t completionTime);

    // "target" and "completion_time" are required.
    static std::shared_ptr<TreasureUncoverAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "TreasureUncoverAction"; }
    // The chest in the world takes the completion time and enters "uncovering".
    void Apply(Game& game, uint64_t utcNow) override;
    // "clear_complete_time" on the first saved chest with the label; nothing when none has it.
    void Confirm(const DictPtr& gameState) override;

    uint64_t CompletionTime() const { return completionTime; }

  private:
    uint64_t completionTime;
};

}  // namespace town
