/*
 * Copies the entries of the given dictionary into the campaign itself, pairing value and key by
 * index, so that its getters read from the copy; a null source leaves it empty.
 */
#include "backend/calls/CirrantCampaign.h"

#include "backend/data/CirrantValue.h"

namespace town {

CirrantCampaign::CirrantCampaign(const std::shared_ptr<CirrantDictionary>& campaign) {
    if (!campaign) return;
    for (int32_t i = 0; i < campaign->count(); ++i)
        addValue_unsafe(campaign->objectAtIndex(i), campaign->allKeys()[static_cast<size_t>(i)]);
}

std::optional<std::string> CirrantCampaign::TextOf(const char* key) const {
    return CirrantValue::ToText(cirrantValue(key));
}

}  // namespace town
