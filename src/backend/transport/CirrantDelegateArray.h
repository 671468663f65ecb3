// The library's one callback fan-out: each call goes to the context's main responder or to
// every registered delegate.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/transport/CirrantDelegate.h"

namespace town {

// The list is locked: a save timer's worker thread registers the content patcher's delegate
// while the main thread fans out. No lock is held while a delegate runs, so a delegate may
// register or unregister from inside its callback.
class CirrantDelegateArray : public CirrantDelegate {
  public:
    CirrantDelegateArray() = default;

    std::string ToString() const override { return "CirrantDelegateArray"; }

    // At most one delegate per dynamic class; a null delegate is ignored.
    void RegisterDelegate(const std::shared_ptr<CirrantDelegate>& delegate);
    // Removes that very object; the last registered delegate moves into its position.
    void UnregisterDelegate(const std::shared_ptr<CirrantDelegate>& delegate);
    // Removes the first registered delegate of exactly that class.
    void UnregisterDelegate(const std::type_info& type);
    static bool UseMainResponder(const ContextPtr& context);
    // A copy of the registered delegates in order; the caller may change it.
    std::vector<std::shared_ptr<CirrantDelegate>> Modules() const;
    int32_t Count() const;

    void InternetStateChange(bool state) override;
    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr& data) override;
    void OnAuthorize(bool success, const ErrorPtr& error,
                     const std::shared_ptr<CirrantPlayer>& player,
                     const ContextPtr& context) override;
    void OnLookupUser(bool success, const ErrorPtr& error, const ContextPtr& context) override;
    void OnGenerateUserName(bool success, const ErrorPtr& error, const std::string& nextTag,
                            const ContextPtr& context) override;
    void OnRegisterUser(bool success, const ErrorPtr& error,
                        const std::shared_ptr<CirrantPlayer>& player,
                        const ContextPtr& context) override;
    void OnRetrieveUserProfile(bool success, const ErrorPtr& error,
                               const std::shared_ptr<CirrantUser>& user,
                               const ContextPtr& context) override;
    void OnUpdatingUserProfile(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                               const ContextPtr& context) override;
    void OnRetrieveInvitationCode(bool success, const ErrorPtr& error,
                                  const std::string& invite_code) override;
    void OnSavingSessionData(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                             const ContextPtr& context) override;
    void OnFindUser(bool success, const ErrorPtr& error,
                    const std::vector<std::shared_ptr<CirrantUser>>& users,
                    const ContextPtr& context) override;
    void OnRequestFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                         const ContextPtr& context) override;
    void OnRemoveFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                        const ContextPtr& context) override;
    void OnApplyInviteCode(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                           const ContextPtr& context) override;
    void OnUpdateFriendList(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantUser>>& users,
                            const ContextPtr& context) override;
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;
    void OnRequestingSessionData(bool success, const ErrorPtr& error, const ArrayPtr& sessions,
                                 const DictionaryPtr& raw_data, const ContextPtr& context) override;
    void OnCheckUserRewards(bool success, const ErrorPtr& error, const ArrayPtr& rewards) override;
    void OnRedeemUserReward(bool success, const ErrorPtr& error,
                            const DictionaryPtr& data) override;
    void OnServerTimeUpdated(bool success, const ErrorPtr& error, int64_t timestamp,
                             const ContextPtr& context) override;
    void OnCheckMessages(bool success, const ErrorPtr& error, const ArrayPtr& messages) override;
    void OnSendMessage(bool success, const ErrorPtr& error,
                       const std::shared_ptr<CirrantMessage>& message) override;
    void OnMessageStateChanged(bool success, const ErrorPtr& error,
                               const DictionaryPtr& data) override;
    void OnFileDownloadUpdate(CirrantState state, const ErrorPtr& error,
                              const std::shared_ptr<CirrantObjectBase>& data,
                              const ContextPtr& context) override;
    void OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                               const std::shared_ptr<CirrantObjectBase>& data) override;
    void OnBlockGameSession(bool forceBlock, float version, float minvVer, float maxVer,
                            const std::string& message) override;
    void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                    CirrantAdServerState state, const ContextPtr& context) override;
    void OnPasswordReset(bool success, const ErrorPtr& error) override;
    void OnPasswordResetConfirmed(bool success, const ErrorPtr& error) override;
    void OnPasswordChanged(bool success, const ErrorPtr& error, const ContextPtr& context) override;
    void OnDeviceRegistered(bool success, const ErrorPtr& error,
                            const ContextPtr& context) override;
    void OnRecieptValidated(bool success, const ErrorPtr& error,
                            const ContextPtr& context) override;
    void OnRetrieveProducts(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
                            const ContextPtr& context) override;
    void OnRetrievePurchases(bool success, const ErrorPtr& error,
                             const std::vector<std::shared_ptr<CirrantPurchase>>& purchases,
                             const ContextPtr& context) override;
    void OnSaveStat(bool success, bool anonymous, const ErrorPtr& error,
                    const ContextPtr& context) override;
    void OnRetrieveCampaign(bool success, const ErrorPtr& error, const ArrayPtr& campaigns,
                            const ContextPtr& context) override;
    void OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& player,
                          const PlayerDataPtr& platform_player, const PlayerDataPtr& last_player,
                          const PlayerDataPtr& device_player, const ContextPtr& context) override;
    void OnRecievedEvent(const std::shared_ptr<CirrantEvents>& manager,
                         const std::shared_ptr<CirrantEvent>& event) override;

  private:
    // Calls op on every delegate registered when the pass starts; a failure of one delegate is
    // logged and the others still hear of the call.
    template <typename Op>
    void ToAll(const char* operation, const Op& op);
    // The context's main responder alone when it has one, else every registered delegate.
    template <typename Op>
    void Route(const ContextPtr& context, const char* operation, const Op& op);
    // With mLock held.
    void RemoveAt(size_t index);
    // The delegate at the position; null when it lies beyond the list.
    std::shared_ptr<CirrantDelegate> At(size_t index) const;

    mutable std::mutex mLock;
    // Registration order; a removed position takes the last delegate.
    std::vector<std::shared_ptr<CirrantDelegate>> mDelegateArray;
};

}  // namespace town
