// What the six rush records share: the cost paid for finishing a timer at once, the ready time
// it recorded, and the cost's share of the saved amounts spent.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class Game;
class Simulated;

// Every rush is caused by the player.
class RushRecord : public PersistedSimulatedAction {
  public:
    // The unset ready time; the envelope time takes its place.
    static constexpr uint64_t INVALID_ULONG = std::numeric_limits<uint64_t>::max();

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return triggerName; }
    // The envelope, then a ready time still at INVALID_ULONG becomes the envelope time.
    using PersistedSimulatedAction::AddEnvelope;
    void AddEnvelope(uint64_t time, std::optional<std::string> tag) override;

    const CostPtr& RushCost() const { return rushCost; }
    uint64_t ReadyTime() const { return readyTime; }

  protected:
    // A null cost is an empty one.
    RushRecord(std::string code, std::string triggerName, Identity target, CostPtr rushCost,
               uint64_t readyTime);

    // The live world's object of the target; null without a world or object.
    Simulated* FindTarget(Game& game) const;
    // Pays what the player can afford of the rush cost from the live resources.
    void SpendCost(Game& game) const;
    // The whole rush cost goes to the saved "amount_spent".
    void ConfirmCost(const DictPtr& gameState) const;
    // farm[list]'s entry of the target, or null with the line "<class>.Confirm - No entry for "
    // + target logged.
    DictPtr SavedEntryOrLog(const DictPtr& gameState, const char* list) const;

    std::string triggerName;
    CostPtr rushCost;
    uint64_t readyTime;
};

}  // namespace town
