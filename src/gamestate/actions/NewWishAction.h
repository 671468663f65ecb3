// The recorded action "nw": a resident began to wish for a good.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class NewWishAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "nw";

    NewWishAction(Identity target, int32_t wishProductId, std::optional<int32_t> prevWishProductId,
                  uint64_t expiresAt);

    // "target", "wish_product_id" (required), "prev_wish_product_id" (absent: none),
    // "wish_expires_at" (absent: 0).
    static std::shared_ptr<NewWishAction> FromDict(const DictPtr& data);
    // The envelope, "wish_product_id", "wish_expires_at" and, when set, "prev_wish_product_id".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "NewWishAction"; }
    // The resident takes the wish, its previous wish and expiry and enters "wishing".
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved entry gets the wish and expiry, and the previous wish when set; a resident
    // without an entry is skipped.
    void Confirm(const DictPtr& gameState) override;

    int32_t WishProductId() const { return wishProductId; }
    const std::optional<int32_t>& PrevWishProductId() const { return prevWishProductId; }
    uint64_t ExpiresAt() const { return expiresAt; }

  private:
    int32_t wishProductId;
    std::optional<int32_t> prevWishProductId;
    uint64_t expiresAt;
};

}  // namespace town
