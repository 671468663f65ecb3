// The core's store operations: products, purchases, receipts, reward coupons and campaigns.
#include <memory>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/calls/CirrantCheckRewardModule.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/calls/CirrantPurchasable.h"
#include "backend/calls/CirrantRedeemRewardModule.h"
#include "backend/calls/CirrantRetrieveABCampaigndModule.h"
#include "backend/calls/CirrantRetrieveProductModule.h"
#include "backend/calls/CirrantRetrievePurchasesModule.h"
#include "backend/calls/CirrantVerifyServerRecieptModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::shared_ptr<CirrantValue> TextValue(const std::string& text) {
    return std::make_shared<CirrantValue>(text);
}

std::string StoreOrPrimary(const std::string& store) {
    return store.empty() ? CirrantInternal::PrimaryPlatformName().value_or(std::string()) : store;
}

std::vector<std::shared_ptr<CirrantPurchasable>> CachedProducts() {
    auto cached = CirrantRetrieveProductModule::LoadCachedProductData();
    return cached ? cached->Elements() : std::vector<std::shared_ptr<CirrantPurchasable>>();
}

}  // namespace

const std::shared_ptr<CirrantDictionary>& CirrantInternal::Purchasables() {
    static const std::shared_ptr<CirrantDictionary> map = std::make_shared<CirrantDictionary>();
    return map;
}

void CirrantInternal::RequestPurchasables(const std::string& store, const std::string& language,
                                          const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRetrieveProducts(false, error, CachedProducts(), context);
        }))
        return;
    if (language.empty()) {
        Delegate()->OnRetrieveProducts(false, std::make_shared<CirrantError>("Invalid language"),
                                       CachedProducts(), context);
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(2);
    callData->addValue(TextValue(StoreOrPrimary(store)), "storeName");
    callData->addValue(TextValue(language), "language");
    CallModule(CirrantRetrieveProductModule::kName, callData, context);
}

void CirrantInternal::RequestPurchases(const std::string& store,
                                       const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnRetrievePurchases(false, error, {}, context); }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(1);
    callData->addValue(TextValue(StoreOrPrimary(store)), "storeName");
    CallModule(CirrantRetrievePurchasesModule::kName, callData, context);
}

void CirrantInternal::ValidatePurchaseReciept(
    const std::string& reciept, const std::shared_ptr<CirrantPurchasable>& purchasable,
    const std::string& storeName, const std::string& userID, bool isProduction,
    std::shared_ptr<CirrantContext> context) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnRecieptValidated(false, error, context); }))
        return;
    if (reciept.empty()) {
        Delegate()->OnRecieptValidated(
            false, std::make_shared<CirrantError>("Invalid Reciept: " + reciept), context);
        return;
    }
    const std::string productID =
        purchasable ? purchasable->ProductID().value_or(std::string()) : std::string();
    if (productID.empty()) {
        Delegate()->OnRecieptValidated(
            false, std::make_shared<CirrantError>("Invalid Product ID: " + productID), context);
        return;
    }
    if (!context) context = std::make_shared<CirrantContext>("ValidatePurchasableReciept");
    context->setValue(purchasable, "purchasable");
    auto callData = std::make_shared<CirrantDictionary>(7);
    callData->addValue(TextValue(StoreOrPrimary(storeName)), "storeName");
    const CirrantPlatformType platform = CirrantPlatform::Platform();
    callData->addValue(TextValue(reciept),
                       platform == CirrantPlatformType::iPhone ? "receipt" : "token");
    if (platform == CirrantPlatformType::Amazon) {
        callData->addValue(TextValue(userID), "userId");
        callData->addValue(std::make_shared<CirrantValue>(2), "version");
    }
    callData->addValue(TextValue(productID), "productId");
    callData->addValue(std::make_shared<CirrantValue>(purchasable->Amount()), "amount");
    if (IsProductionMode() && !isProduction)
        callData->addValue(TextValue("staging"), "__hostType__");
    CallModule(CirrantVerifyServerRecieptModule::kName, callData, context);
}

void CirrantInternal::CheckUserRewards() {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnCheckUserRewards(false, error, nullptr); }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(1);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    CallModule(CirrantCheckRewardModule::kName, callData, nullptr);
}

void CirrantInternal::RedeemRewardCoupons(const std::shared_ptr<CirrantCoupon>& coupon) {
    std::shared_ptr<CirrantArray<CirrantObjectBase>> coupons;
    if (coupon) {
        coupons = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
        coupons->addObject(coupon);
    }
    RedeemRewardCoupons(coupons);
}

void CirrantInternal::RedeemRewardCoupons(
    const std::shared_ptr<CirrantArray<CirrantObjectBase>>& coupons) {
    if (!Authorized(
            [&](const auto& error) { Delegate()->OnRedeemUserReward(false, error, nullptr); }))
        return;
    if (!coupons) {
        Delegate()->OnRedeemUserReward(false, std::make_shared<CirrantError>("Invalid Coupon"),
                                       nullptr);
        return;
    }
    auto callData = std::make_shared<CirrantDictionary>(2);
    callData->addValue(TextValue(AuthorizationToken()), "authToken");
    callData->addValue(coupons, "coupons");
    CallModule(CirrantRedeemRewardModule::kName, callData, nullptr);
}

void CirrantInternal::RequestCampaign(const std::shared_ptr<CirrantContext>& context) {
    if (!Authorized([&](const auto& error) {
            Delegate()->OnRetrieveCampaign(false, error, nullptr, context);
        }))
        return;
    auto callData = std::make_shared<CirrantDictionary>(1);
    callData->addValue(TextValue(mAuthorizationToken), "authToken");
    CallModule(CirrantRetrieveABCampaigndModule::kName, callData, context);
}

}  // namespace town
