// Hears the callbacks a backend reply can raise: each one's name in order, and what the store
// and advert callbacks carried.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/transport/CirrantDelegate.h"

namespace town::fuzz {

// A passive record of callbacks, read directly through its public fields. The name list grows with
// each callback, while the payload fields hold one value each, the latest. Parameters left unnamed
// in the overrides below are the ones the listener ignores.
class ReplyListener : public CirrantDelegate {
  public:
    // How many of the heard callbacks have that name.
    size_t Count(std::string_view name) const;
    // Nothing heard.
    void Clear();

    // The entry is the method's own name, spelled as here, so renaming an override means changing
    // its string and the names passed to Count.
    void OnAuthorize(bool, const ErrorPtr&, const std::shared_ptr<CirrantPlayer>&,
                     const ContextPtr&) override;
    void OnLookupUser(bool, const ErrorPtr&, const ContextPtr&) override;
    void OnGenerateUserName(bool, const ErrorPtr&, const std::string&, const ContextPtr&) override;
    void OnRegisterUser(bool, const ErrorPtr&, const std::shared_ptr<CirrantPlayer>&,
                        const ContextPtr&) override;
    void OnRetrieveUserProfile(bool, const ErrorPtr&, const std::shared_ptr<CirrantUser>&,
                               const ContextPtr&) override;
    void OnUpdatingUserProfile(bool, const ErrorPtr&, const DictionaryPtr&,
                               const ContextPtr&) override;
    void OnRetrieveInvitationCode(bool, const ErrorPtr&, const std::string&) override;
    void OnSavingSessionData(bool, const ErrorPtr&, const DictionaryPtr&,
                             const ContextPtr&) override;
    // Shares the outcome field with OnComponentFinished; when both are raised, the later one wins.
    // The list of names tells which came last.
    void OnUpdateFriendList(bool success, const ErrorPtr&,
                            const std::vector<std::shared_ptr<CirrantUser>>& users,
                            const ContextPtr&) override;
    // The one callback whose entry carries more than its name: module "store" would be heard as
    // "OnComponentFinished store".
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr&,
                             const DictionaryPtr& data, const ContextPtr&) override;
    void OnRequestingSessionData(bool, const ErrorPtr&, const ArrayPtr&, const DictionaryPtr&,
                                 const ContextPtr&) override;
    void OnCheckUserRewards(bool, const ErrorPtr&, const ArrayPtr&) override;
    void OnRedeemUserReward(bool, const ErrorPtr&, const DictionaryPtr&) override;
    void OnServerTimeUpdated(bool, const ErrorPtr&, int64_t, const ContextPtr&) override;
    // The server state and the context are dropped; the flag and the advert are kept.
    void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                    CirrantAdServerState, const ContextPtr&) override;
    void OnPasswordReset(bool, const ErrorPtr&) override;
    void OnPasswordResetConfirmed(bool, const ErrorPtr&) override;
    void OnPasswordChanged(bool, const ErrorPtr&, const ContextPtr&) override;
    void OnDeviceRegistered(bool, const ErrorPtr&, const ContextPtr&) override;
    void OnRecieptValidated(bool, const ErrorPtr&, const ContextPtr&) override;
    // Keeps the flag apart from the list, because a failed request can still bring products.
    void OnRetrieveProducts(bool success, const ErrorPtr&,
                            const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
                            const ContextPtr&) override;
    // Keeps the list without its success flag.
    void OnRetrievePurchases(bool, const ErrorPtr&,
                             const std::vector<std::shared_ptr<CirrantPurchase>>& purchases,
                             const ContextPtr&) override;
    void OnSaveStat(bool, bool, const ErrorPtr&, const ContextPtr&) override;
    void OnRetrieveCampaign(bool, const ErrorPtr&, const ArrayPtr&, const ContextPtr&) override;

    // One entry per callback in order of arrival, duplicates included, so both the sequence and
    // the number of calls can be checked.
    std::vector<std::string> heard;
    // Of the last OnComponentFinished or OnUpdateFriendList: "fail", or "ok" and the data's JSON
    // text or the friends' tags.
    std::string outcome;
    // Of the last OnRetrieveProducts.
    bool productsSuccess = false;
    // Replaced as a whole by each call, not added to. The objects are shared with whoever raised
    // the callback, so a later change to one shows here as well.
    std::vector<std::shared_ptr<CirrantPurchasable>> products;
    // Of the last OnRetrievePurchases.
    std::vector<std::shared_ptr<CirrantPurchase>> purchases;
    // Of the last OnAdServed.
    bool advertSuccess = false;
    // Null until an advert is heard, after Clear, and when the callback itself brought none.
    std::shared_ptr<CirrantAdData> advert;
};

}  // namespace town::fuzz
