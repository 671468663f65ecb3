// One store impression: the offers whose slots the player saw together, and for how long.
#pragma once

#include <vector>

#include "content/KXMarketOffer.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"

namespace town {

class KXGUIMarketplaceScreen::StoreImpression {
  public:
    std::vector<KXMarketOfferPtr> m_pOffers;
    // Seconds this set stayed the current impression.
    float m_fTimeDelta = 0.0f;

    // The same number of offers with the same identity at each position.
    bool Equals(const std::vector<KXMarketOfferPtr>& offers) const;
    bool operator==(const StoreImpression& other) const { return Equals(other.m_pOffers); }
};

}  // namespace town
