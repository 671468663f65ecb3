// The store actions: product list (kept in Products.dat for offline use), purchases, receipt
// validation, reward coupons and A/B campaigns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/data/CirrantArray.h"
#include "backend/transport/CirrantModule.h"

namespace town {

// "retrieveIapProducts".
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

// "retrieveIapPurchases": the player's purchases; TotalMoneySpent sums their products' prices.
class CirrantRetrievePurchasesModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveIapPurchases";
    static inline int32_t TotalMoneySpent = 0;

    std::string ToString() const override { return "CirrantRetrievePurchasesModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "validateIapReceipt": valid only for a Boolean true "valid".
class CirrantVerifyServerRecieptModule : public CirrantModule {
  public:
    static constexpr const char* kName = "validateIapReceipt";

    std::string ToString() const override { return "CirrantVerifyServerRecieptModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "retrieveVirtualGoodCoupons".
class CirrantCheckRewardModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveVirtualGoodCoupons";

    std::string ToString() const override { return "CirrantCheckRewardModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "tearVirtualGoodCoupons".
class CirrantRedeemRewardModule : public CirrantModule {
  public:
    static constexpr const char* kName = "tearVirtualGoodCoupons";

    std::string ToString() const override { return "CirrantRedeemRewardModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

// "retrieveABCampaignData": the last "content" campaign, else the first, becomes current.
class CirrantRetrieveABCampaigndModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveABCampaignData";

    std::string ToString() const override { return "CirrantRetrieveABCampaigndModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
