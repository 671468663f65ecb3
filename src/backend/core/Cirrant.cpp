#include "backend/core/Cirrant.h"

#include <atomic>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/CirrantDelegateArray.h"

namespace town {

namespace {

std::atomic<bool> initialized{false};

}  // namespace

bool Cirrant::IsInitialized() { return initialized.load(); }

void Cirrant::SetInitialized(bool value) { initialized.store(value); }

std::shared_ptr<CirrantDelegate> Cirrant::Delegate() { return CirrantInternal::Delegate(); }

CirrantLoginType Cirrant::PreferedDeviceLogin() { return CirrantPlatform::PreferedLoginType(); }

void Cirrant::Login(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->Login(context);
}

void Cirrant::Login(const std::string& userName, const std::string& password,
                    const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->Login(userName, password, std::nullopt, CirrantLoginType::Cirrant,
                                       context);
}

void Cirrant::LookupUser(const std::string& platformID, CirrantLoginType loginType,
                         const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->LookupUser(platformID, loginType, context);
}

void Cirrant::LookupUser(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
                         const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->LookupUser(identifiers, context);
}

void Cirrant::RegisterLiteUser(const std::string& userName, const std::string& platformID,
                               CirrantLoginType loginType,
                               const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->RegisterUser(userName, std::nullopt, platformID, true, loginType,
                                              context);
}

void Cirrant::GenerateUniqueNewUserName(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->GenerateUniqueNewUserName(false, context);
}

void Cirrant::RegisterDevicePushToken(const std::string& tokenID) {
    CirrantInternal::instance()->RegisterDevice(tokenID, nullptr);
}

void Cirrant::GenerateInviteCode() { CirrantInternal::instance()->GenerateInviteCode(); }

void Cirrant::UpdateServerTime(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateServerTime(context);
}

std::shared_ptr<CirrantPlayer> Cirrant::Player() { return CirrantInternal::instance()->Player(); }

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

void Cirrant::UpdateFriendsListWithLastSettings(const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(-1, -1, context);
}

void Cirrant::UpdateFriendsListWithLastSettings(int32_t start, int32_t end,
                                                const std::shared_ptr<CirrantContext>& context) {
    CirrantInternal::instance()->UpdateFriendsListWithLastSettings(start, end, context);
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

void Cirrant::SetVersionedFileRepo(const std::string& versioning, const std::string& contentRepo,
                                   const std::string& fileRepo, const std::string& versionName) {
    if (const auto& versions = CirrantInternal::instance()->Versions())
        versions->SetVersionServer(versioning, contentRepo, fileRepo, versionName);
}

void Cirrant::CheckFilesForUpdates(bool updateFiles) {
    CirrantInternal::instance()->CheckFilesForUpdates(updateFiles);
}

void Cirrant::SaveStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value) {
    CirrantInternal::instance()->SaveStat(key, value);
}

void Cirrant::SaveStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries) {
    CirrantInternal::instance()->SaveStat(entries);
}

void Cirrant::SaveAnonymousStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries) {
    CirrantInternal::instance()->SaveAnonymousStat(entries);
}

void Cirrant::SaveAnonymousStat(const std::string& keys,
                                const std::shared_ptr<CirrantObjectBase>& entries) {
    CirrantInternal::instance()->SaveAnonymousStat(keys, entries);
}

std::shared_ptr<CirrantCommunityEventManager> Cirrant::CommunityEventManager() {
    return CirrantInternal::instance()->CommunityEventManager();
}

std::string Cirrant::CirrantAddress(const std::string& addresKey) {
    return CirrantInternal::instance()->GetCirrantAddress(addresKey);
}

void Cirrant::RequestCirrantAdvert(const std::string& adverName, bool displayOnComplete,
                                   const std::shared_ptr<CirrantContext>& context) {
    if (const auto& server = CirrantInternal::instance()->AdServer())
        server->RequestAd(adverName, displayOnComplete, context);
}

bool Cirrant::CirrantAdvertAvailable(const std::string& adverName) {
    const auto& server = CirrantInternal::instance()->AdServer();
    return server && server->AdAvailable(adverName);
}

bool Cirrant::CirrantDisplayAdvert(const std::string& adverName) {
    const auto& server = CirrantInternal::instance()->AdServer();
    return server && server->DisplayAd(adverName);
}

void Cirrant::SetAdServerURL(const std::string& url) {
    if (const auto& server = CirrantInternal::instance()->AdServer()) server->SetAdServerURL(url);
}

void Cirrant::FireEvent(const std::string& eventName,
                        const std::shared_ptr<CirrantDictionary>& custom) {
    CirrantInternal::instance()->FireEvent(eventName, custom, nullptr);
}

}  // namespace town
