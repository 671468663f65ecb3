// The recorded action "fw": a resident's wish ran out unfulfilled.
#pragma once

#include <memory>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class FailWishAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "fw";

    explicit FailWishAction(Identity target);
    explicit FailWishAction(const Simulated& resident);

    // "target" alone.
    static std::shared_ptr<FailWishAction> FromDict(const DictPtr& data);

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "FailWishAction"; }
    // The wish becomes the previous one, the expiry utcNow, and the resident enters
    // "wander_hungry".
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved wish moves to "prev_wish_product_id"; the wish and its expiry go. A resident
    // without an entry is skipped.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
