/*
 * Compares an impression with a candidate list by size, then by offer identity at each position,
 * so order counts; an empty pointer compares as -1.
 */
#include "gui/screens/store/KXGUIMarketplaceScreenStoreImpression.h"

namespace town {

bool KXGUIMarketplaceScreen::StoreImpression::Equals(
    const std::vector<KXMarketOfferPtr>& offers) const {
    if (offers.size() != m_pOffers.size()) return false;
    for (size_t i = 0; i < offers.size(); ++i) {
        const int32_t a = offers[i] ? offers[i]->identity : -1;
        const int32_t b = m_pOffers[i] ? m_pOffers[i]->identity : -1;
        if (a != b) return false;
    }
    return true;
}

}  // namespace town
