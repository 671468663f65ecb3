// Cost: the display maps the GUI shows for a set of amounts.
#include "content/Cost.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"

namespace town {

namespace {

// The did's icon texture name; a resource without a texture is filed under "".
std::string TextureOf(int32_t did, const ResourceManager& resourceManager) {
    auto it = resourceManager.Resources().find(did);
    if (it == resourceManager.Resources().end()) {
        throw KeyNotFoundException("The given key '" + std::to_string(did) +
                                   "' was not present in the dictionary.");
    }
    return it->second->GetResourceTexture().value_or("");
}

// The amount still missing, worked out in 64 bits.
int32_t Missing(int32_t amount, int32_t did, const ResourceManager& resourceManager) {
    // Needing 100 with 30 held gives 70. Holding more than is needed gives a negative number,
    // which both callers drop by keeping only what is above 0.
    return Resource::Saturate(int64_t{amount} - resourceManager.Query(did));
}

}  // namespace

Cost::TextureAmounts Cost::DisplayDictionary(const AmountMap& amounts,
                                             const ResourceManager& resourceManager) {
    TextureAmounts out;
    // When two dids share a texture name, the later amount replaces the earlier one but keeps its
    // place in the order.
    for (const auto& [did, amount] : amounts) out[TextureOf(did, resourceManager)] = amount;
    return out;
}

Cost::TextureAmounts Cost::GetResourcesStillRequired(const AmountMap& amounts,
                                                     const ResourceManager& resourceManager) {
    TextureAmounts out;
    for (const auto& [did, amount] : amounts) {
        const int32_t missing = Missing(amount, did, resourceManager);
        // The texture is looked up only for a did that falls short, so one already covered never
        // reaches the check in TextureOf.
        if (missing > 0) out[TextureOf(did, resourceManager)] = missing;
    }
    return out;
}

CostPtr Cost::GetResourcesToPurchase(const AmountMap& amounts,
                                     const ResourceManager& resourceManager) {
    auto out = std::make_shared<Cost>();
    for (const auto& [did, amount] : amounts) {
        const int32_t missing = Missing(amount, did, resourceManager);
        // Keyed by did, so resources with the same icon stay apart here. When nothing is missing
        // the result is an empty cost, not null.
        if (missing > 0) (*out->ResourceAmounts())[did] = missing;
    }
    return out;
}

}  // namespace town
