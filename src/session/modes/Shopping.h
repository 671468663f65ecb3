// The store mode: the marketplace over a frozen town, and an offer's tap turned into its purchase.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "session/SessionState.h"

namespace town {

class KXGUIEvent;
class KXMarketOffer;

// Why the store was opened comes in under "store_open_type"; why it was left is kept in the
// session properties' m_sLeaveType, set in the same call as the state request that leaves.
class Session::Shopping : public Session::State {
  public:
    static constexpr const char* SHOPPING_UI_HANDLER = "shopping_ui";

    // The offer kinds a tap acts on; a type outside the table makes the tap do nothing.
    enum class OfferKind {
        Rmt = 0,
        Path = 1,
        Expansion = 2,
        Resource = 3,
        Building = 4,
        Costume = 5
    };
    static std::optional<OfferKind> KindOf(const std::optional<std::string>& type);

    // The residents whose costumes the store sells: who wears them, the wearer's inventory item
    // and the caption the confirmation shows.
    struct Wearer {
        int32_t inventoryDid = 0;
        const char* caption = "";
    };
    // Null for a costume no resident of the table wears.
    static const Wearer* WearerOf(int32_t costumeDid);

    // The last building or annex bought here; in guided play a second tap on it does nothing,
    // also in a later visit. Never cleared.
    static inline std::shared_ptr<KXMarketOffer> hackLastOffer;

    Shopping() : State("Session+Shopping") {}

    // Drops cleared, the menu sound and wipe, the frozen town, the reduced HUD with the store
    // button marked "_in_store", the marketplace, guidance and "OpenStore" at the backend.
    void OnEnter(Session& session) override;
    // The store's events, "LeaveStore" and the visit counted for the close action only, then the
    // HUD, guidance and the frozen town let go of.
    void OnLeave(Session& session) override;
    // The world runs on behind the store.
    void OnUpdate(Session& session) override;
    // Touches no screen takes are ignored.
    void HandleKXGUIEvent(KXGUIEvent& event, Session& session);

    // The marketplace's listener: the purchase road of the offer's type.
    static void HandleOffer(Session& session, KXMarketOffer* offer);

    // Tells the backend the player has left the store.
    static void FireFinishShoppingEvent(Session& session);

  private:
    // The offer roads (ShoppingOffers.cpp).
    static void BuyRealMoneyOffer(Session& session, const KXMarketOffer& offer);
    static void WatchRewardedVideo(Session& session);
    static void BuyResources(Session& session, const KXMarketOffer& offer);
    static void BuyBuilding(Session& session, const std::shared_ptr<KXMarketOffer>& offer,
                            bool annex);
    static void BuyCostume(Session& session, const KXMarketOffer& offer);
    static void PayForCostume(Session& session, int32_t did, int32_t currency, int32_t price);
};

}  // namespace town
