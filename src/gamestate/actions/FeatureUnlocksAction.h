// The recorded action "uf": game features unlocked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object; progress, not the player, causes it.
class FeatureUnlocksAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "uf";

    explicit FeatureUnlocksAction(std::vector<std::string> features);

    // "features" (a list of texts) is required.
    static std::shared_ptr<FeatureUnlocksAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // Each feature unlocked in the live manager (its unlock action not run), in order.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends to farm "features" each name it does not hold yet.
    void Confirm(const DictPtr& gameState) override;
    // "FeatureUnlocksAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const std::vector<std::string>& Features() const { return features; }

  private:
    std::vector<std::string> features;
};

}  // namespace town
