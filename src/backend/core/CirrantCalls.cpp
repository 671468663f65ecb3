// The facade's profile, password, game-session and store operations.
#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"

namespace town {

void Cirrant::SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                              const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->SendSessionData(data, context);
}

void Cirrant::SendSessionData(const std::string& tag, CirrantSession::SessionType sessionType,
                              const std::shared_ptr<CirrantDictionary>& data,
                              const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->SendSessionData(tag, sessionType, data, context);
}

void Cirrant::SendSessionData(CirrantSession::SessionType sessionType, const std::string& sessionID,
                              const std::shared_ptr<CirrantDictionary>& data,
                              const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->SendSessionData(sessionType, sessionID, data, context);
}

void Cirrant::RequestSessionData(const std::shared_ptr<CirrantContext>& context) {
    const auto& player = CirrantInternal::instance()->Player();
    CirrantInternal::instance()->RequestSessionData(player ? player->UserID() : std::string(), 0,
                                                    context);
}

void Cirrant::RequestSessionData(const std::string& session, int64_t timeStamp,
                                 const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestSessionData(session, timeStamp, context);
}

void Cirrant::RequestSessionData(
    const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
    const std::shared_ptr<CirrantDictionary>& sort,
    const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestSessionData(identifiers, sort, context);
}

void Cirrant::RetreiveUserProfile(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RetrieveUserProfile(std::string(), context);
}

void Cirrant::RetreiveUserProfile(const std::string& userID,
                                  const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RetrieveUserProfile(userID, context);
}

void Cirrant::UpdateUserProfile(const std::shared_ptr<CirrantDictionary>& custom,
                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdatePlayerProfile(custom, context);
}

void Cirrant::UpdateUserProfile(const std::shared_ptr<CirrantDictionary>& userData,
                                const std::shared_ptr<CirrantDictionary>& custom,
                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdatePlayerProfile(userData, custom, context);
}

void Cirrant::UpdateUserProfile(const std::string& tag, const std::string& status,
                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdatePlayerProfile(tag, status, context);
}

void Cirrant::UpdateUserFacebookInfo(const std::string& userId, const std::string& icon,
                                     const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdatePlayerFacebookID(userId, icon, context);
}

void Cirrant::ResetPassword(const std::string& verifyUsername, const std::string& verifyEmail) {
    CirrantInternal::instance()->ResetPassword(verifyUsername, verifyEmail);
}

void Cirrant::ConfirmResetPassword(const std::string& verifyUserName,
                                   const std::string& confirmCode, const std::string& newPassword) {
    CirrantInternal::instance()->ResetPasswordConfirm(verifyUserName, confirmCode, newPassword);
}

void Cirrant::ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                             const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->ChangePassword(oldPassword, newPassword, context);
}

void Cirrant::RequestProducts(const std::string& store, const std::string& language,
                              const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestPurchasables(store, language, context);
}

void Cirrant::RequestPurchases(const std::string& store,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestPurchases(store, context);
}

void Cirrant::ValidatePurchasableReciept(const std::string& reciept,
                                         const std::shared_ptr<CirrantPurchasable>& purchasable,
                                         const std::string& storeName, bool isProduction,
                                         const std::string& userID,
                                         const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->ValidatePurchaseReciept(reciept, purchasable, storeName, userID,
                                                         isProduction, context);
}

void Cirrant::CheckUserRewards() { CirrantInternal::instance()->CheckUserRewards(); }

void Cirrant::RedeemUserReward(const std::shared_ptr<CirrantCoupon>& coupon) {
    CirrantInternal::instance()->RedeemRewardCoupons(coupon);
}

void Cirrant::RedeemUserReward(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& coupons) {
    CirrantInternal::instance()->RedeemRewardCoupons(coupons);
}

void Cirrant::RequestCampaign(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RequestCampaign(context);
}

}  // namespace town
