#include "app/contentgen/BillingProducts.h"

#include <nlohmann/json.hpp>

namespace town::contentgen {

bool WriteBillingProducts(const std::filesystem::path& out, const WriteFile& write) {
    using Json = nlohmann::ordered_json;
    // Prices are plain decimal texts, as a store in the "en" culture shows them.
    const Json products = Json::array({
        {{"productId", "town.premium.pouch"},
         {"title", "Pouch of Gems"},
         {"price", "4.99"},
         {"description", "A pouch of 50 gems"}},
        {{"productId", "town.premium.chest"},
         {"title", "Chest of Gems"},
         {"price", "19.99"},
         {"description", "A chest of 250 gems"}},
    });
    return write(out / "Billing/products.json", Json{{"products", products}}.dump(2) + "\n");
}

}  // namespace town::contentgen
