/*
 * Records backend callbacks so that a harness can check afterwards what a reply raised. Every
 * override appends its name to the shared list, and five of them also keep part of what they were
 * given, overwriting what the previous call of that kind left. Nothing is checked or answered
 * here; callers read the public fields or use Count. Clear belongs before a new request, since
 * names pile up and payloads stay until then.
 */
#include "support/ReplyListener.h"

#include <algorithm>

#include "backend/accounts/CirrantUser.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"

namespace town::fuzz {

// Matches whole entries. OnComponentFinished is stored with its module, so counting the bare name
// misses it; a caller has to ask for "OnComponentFinished " followed by the module.
size_t ReplyListener::Count(std::string_view name) const {
    return static_cast<size_t>(std::count(heard.begin(), heard.end(), name));
}

// Resets the payload fields along with the names, so a value read after the next request cannot
// stem from an earlier one. Dropping the shared pointers also releases this listener's hold on
// products, purchases and advert. A new payload field needs its reset here too.
void ReplyListener::Clear() {
    heard.clear();
    outcome.clear();
    productsSuccess = false;
    products.clear();
    purchases.clear();
    advertSuccess = false;
    advert = nullptr;
}

// Success, error and player are ignored, so a refused authorization is recorded just like a
// granted one.
void ReplyListener::OnAuthorize(bool, const ErrorPtr&, const std::shared_ptr<CirrantPlayer>&,
                                const ContextPtr&) {
    heard.emplace_back("OnAuthorize");
}

void ReplyListener::OnLookupUser(bool, const ErrorPtr&, const ContextPtr&) {
    heard.emplace_back("OnLookupUser");
}

void ReplyListener::OnGenerateUserName(bool, const ErrorPtr&, const std::string&,
                                       const ContextPtr&) {
    heard.emplace_back("OnGenerateUserName");
}

void ReplyListener::OnRegisterUser(bool, const ErrorPtr&, const std::shared_ptr<CirrantPlayer>&,
                                   const ContextPtr&) {
    heard.emplace_back("OnRegisterUser");
}

void ReplyListener::OnRetrieveUserProfile(bool, const ErrorPtr&,
                                          const std::shared_ptr<CirrantUser>&, const ContextPtr&) {
    heard.emplace_back("OnRetrieveUserProfile");
}

void ReplyListener::OnUpdatingUserProfile(bool, const ErrorPtr&, const DictionaryPtr&,
                                          const ContextPtr&) {
    heard.emplace_back("OnUpdatingUserProfile");
}

void ReplyListener::OnRetrieveInvitationCode(bool, const ErrorPtr&, const std::string&) {
    heard.emplace_back("OnRetrieveInvitationCode");
}

void ReplyListener::OnSavingSessionData(bool, const ErrorPtr&, const DictionaryPtr&,
                                        const ContextPtr&) {
    heard.emplace_back("OnSavingSessionData");
}

void ReplyListener::OnUpdateFriendList(bool success, const ErrorPtr&,
                                       const std::vector<std::shared_ptr<CirrantUser>>& users,
                                       const ContextPtr&) {
    heard.emplace_back("OnUpdateFriendList");
    // The tags are appended whatever the flag says: two friends a and b give "ok a b" on success
    // and "fail a b" on failure, while an empty list leaves the bare word.
    outcome = success ? "ok" : "fail";
    // A null entry becomes the word "null", which keeps its place in the list visible.
    for (const auto& user : users) outcome += " " + (user ? user->UserTag() : "null");
}

void ReplyListener::OnComponentFinished(bool success, const std::string& module, const ErrorPtr&,
                                        const DictionaryPtr& data, const ContextPtr&) {
    heard.push_back("OnComponentFinished " + module);
    // On failure the data is dropped. On success, missing data gives "ok null", and otherwise the
    // dictionary's JSON text follows "ok ".
    outcome = success ? "ok " + (data ? CirrantJSON::Write(*data) : std::string("null")) : "fail";
}

void ReplyListener::OnRequestingSessionData(bool, const ErrorPtr&, const ArrayPtr&,
                                            const DictionaryPtr&, const ContextPtr&) {
    heard.emplace_back("OnRequestingSessionData");
}

void ReplyListener::OnCheckUserRewards(bool, const ErrorPtr&, const ArrayPtr&) {
    heard.emplace_back("OnCheckUserRewards");
}

void ReplyListener::OnRedeemUserReward(bool, const ErrorPtr&, const DictionaryPtr&) {
    heard.emplace_back("OnRedeemUserReward");
}

// The time itself is not kept, just that an update arrived.
void ReplyListener::OnServerTimeUpdated(bool, const ErrorPtr&, int64_t, const ContextPtr&) {
    heard.emplace_back("OnServerTimeUpdated");
}

void ReplyListener::OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                               CirrantAdServerState, const ContextPtr&) {
    heard.emplace_back("OnAdServed");
    advertSuccess = success;
    // Stored even when success is false, and it may be null, so read it together with
    // advertSuccess.
    advert = adData;
}

void ReplyListener::OnPasswordReset(bool, const ErrorPtr&) {
    heard.emplace_back("OnPasswordReset");
}

void ReplyListener::OnPasswordResetConfirmed(bool, const ErrorPtr&) {
    heard.emplace_back("OnPasswordResetConfirmed");
}

void ReplyListener::OnPasswordChanged(bool, const ErrorPtr&, const ContextPtr&) {
    heard.emplace_back("OnPasswordChanged");
}

void ReplyListener::OnDeviceRegistered(bool, const ErrorPtr&, const ContextPtr&) {
    heard.emplace_back("OnDeviceRegistered");
}

void ReplyListener::OnRecieptValidated(bool, const ErrorPtr&, const ContextPtr&) {
    heard.emplace_back("OnRecieptValidated");
}

void ReplyListener::OnRetrieveProducts(
    bool success, const ErrorPtr&,
    const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables, const ContextPtr&) {
    heard.emplace_back("OnRetrieveProducts");
    productsSuccess = success;
    // Taken over on failure as well: StoreFuzzing reads the products that accompany a failed
    // request from here.
    products = purchasables;
}

void ReplyListener::OnRetrievePurchases(bool, const ErrorPtr&,
                                        const std::vector<std::shared_ptr<CirrantPurchase>>& bought,
                                        const ContextPtr&) {
    heard.emplace_back("OnRetrievePurchases");
    // The success flag is not kept, so an empty list alone does not tell a failure from a reply
    // without purchases.
    purchases = bought;
}

void ReplyListener::OnSaveStat(bool, bool, const ErrorPtr&, const ContextPtr&) {
    heard.emplace_back("OnSaveStat");
}

void ReplyListener::OnRetrieveCampaign(bool, const ErrorPtr&, const ArrayPtr&, const ContextPtr&) {
    heard.emplace_back("OnRetrieveCampaign");
}

}  // namespace town::fuzz
