// "retrieveIapProducts".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/data/CirrantArray.h"
#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrieveProductModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveIapProducts";
    // The longest text Products.dat holds: its count is 16 bits wide.
    static constexpr size_t kMaxCachedText = 65535;

    std::string ToString() const override { return "CirrantRetrieveProductModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // A failed call answers with the products of Products.dat.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;

    // Clears the product map and fills it from Products.dat; the products in order, none
    // without a readable file.
    static std::shared_ptr<CirrantArray<CirrantPurchasable>> LoadCachedProductData();
    // Fills the product map from a product list's data.
    static std::shared_ptr<CirrantArray<CirrantPurchasable>> ReadProducts(
        const DictionaryPtr& data);
    // Writes data to Products.dat, characters above U+007F as \u escapes; a text too long for
    // the file, or a failed write, keeps the old file (logged).
    static void SaveCachedProductData(const DictionaryPtr& data);
    // The data of Products.dat; none when missing or unreadable (logged).
    static DictionaryPtr ReadCachedProductData();
};

}  // namespace town
