// Base of the backend callbacks: every operation does nothing until a subclass replaces it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/data/CirrantObjectBase.h"
#include "backend/services/CirrantAdServerState.h"
#include "backend/services/CirrantState.h"

namespace town {

// Forward declarations suffice because the signatures below name these types just as template
// arguments of shared_ptr, which accepts an incomplete type. A subclass that reads a player,
// message or event must include that type's own header. CirrantPlayerData is different: it is
// nested in CirrantKnownAccounts and a nested class cannot be declared ahead from outside, so that
// header is included above.
template <typename T>
class CirrantArray;
class CirrantAdData;
class CirrantContext;
class CirrantDictionary;
class CirrantError;
class CirrantEvent;
class CirrantEvents;
class CirrantMessage;
class CirrantPlayer;
class CirrantPlayerResolver;
class CirrantPurchasable;
class CirrantPurchase;
class CirrantUser;

// Operations marked (ctx) take the call's context; the fan-out routes them to its main
// responder when it has one. Lists given as plain arrays arrive empty when there are none.
class CirrantDelegate : public CirrantObjectBase {
  public:
    using ErrorPtr = std::shared_ptr<CirrantError>;
    using ContextPtr = std::shared_ptr<CirrantContext>;
    using DictionaryPtr = std::shared_ptr<CirrantDictionary>;
    using ArrayPtr = std::shared_ptr<CirrantArray<CirrantObjectBase>>;
    using PlayerDataPtr = std::shared_ptr<CirrantKnownAccounts::CirrantPlayerData>;

    // Tags the base object as IsType::Object. The class adds no fields of its own, so whatever a
    // callback must remember belongs in the subclass.
    CirrantDelegate() : CirrantObjectBase(IsType::Object) {}

    // A subclass that does not replace this reports the base name. CirrantDelegateArray tells
    // delegates apart by typeid, not by this text, so two classes sharing a name can still both be
    // registered.
    std::string ToString() const override { return "CirrantDelegate"; }

    // state: true when the library has just gone offline, false when it is back online.
    virtual void InternetStateChange(bool state) {}
    // There is no context here, so the fan-out hands the result to its registered delegates and no
    // single responder can claim it. An operation added to this class also needs an override in
    // CirrantDelegateArray: without one the fan-out would run the empty body here and no delegate
    // would hear of the call.
    virtual void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr& data) {}
    // (ctx)
    virtual void OnAuthorize(bool success, const ErrorPtr& error,
                             const std::shared_ptr<CirrantPlayer>& player,
                             const ContextPtr& context) {}
    // (ctx)
    virtual void OnLookupUser(bool success, const ErrorPtr& error, const ContextPtr& context) {}
    // (ctx)
    virtual void OnGenerateUserName(bool success, const ErrorPtr& error, const std::string& nextTag,
                                    const ContextPtr& context) {}
    // (ctx)
    virtual void OnRegisterUser(bool success, const ErrorPtr& error,
                                const std::shared_ptr<CirrantPlayer>& player,
                                const ContextPtr& context) {}
    // (ctx)
    virtual void OnRetrieveUserProfile(bool success, const ErrorPtr& error,
                                       const std::shared_ptr<CirrantUser>& user,
                                       const ContextPtr& context) {}
    // (ctx)
    virtual void OnUpdatingUserProfile(bool success, const ErrorPtr& error,
                                       const DictionaryPtr& data, const ContextPtr& context) {}
    // The code comes by reference, so a delegate that needs it after the callback returns must
    // copy the string. A string cannot be null, so success is the sign to test before using it.
    virtual void OnRetrieveInvitationCode(bool success, const ErrorPtr& error,
                                          const std::string& invite_code) {}
    // (ctx) The outcome of a game-session save; error is null on success.
    virtual void OnSavingSessionData(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                     const ContextPtr& context) {}
    // (ctx)
    virtual void OnFindUser(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantUser>>& users,
                            const ContextPtr& context) {}
    // (ctx)
    virtual void OnRequestFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                 const ContextPtr& context) {}
    // (ctx)
    virtual void OnRemoveFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                const ContextPtr& context) {}
    // (ctx)
    virtual void OnApplyInviteCode(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                                   const ContextPtr& context) {}
    // (ctx)
    virtual void OnUpdateFriendList(bool success, const ErrorPtr& error,
                                    const std::vector<std::shared_ptr<CirrantUser>>& users,
                                    const ContextPtr& context) {}
    // (ctx) Any module without a callback of its own; module is the module or message name.
    virtual void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                                     const DictionaryPtr& data, const ContextPtr& context) {}
    // (ctx)
    virtual void OnRequestingSessionData(bool success, const ErrorPtr& error,
                                         const ArrayPtr& sessions, const DictionaryPtr& raw_data,
                                         const ContextPtr& context) {}
    // Rewards come through a shared pointer, which can be null, unlike the lists passed as
    // vectors. The fan-out forwards it without a check, so test it before reading.
    virtual void OnCheckUserRewards(bool success, const ErrorPtr& error, const ArrayPtr& rewards) {}
    // Delegates called in one pass share the same dictionary object, so a change made by one is
    // visible to those called after it.
    virtual void OnRedeemUserReward(bool success, const ErrorPtr& error,
                                    const DictionaryPtr& data) {}
    // (ctx) timestamp in Unix seconds.
    virtual void OnServerTimeUpdated(bool success, const ErrorPtr& error, int64_t timestamp,
                                     const ContextPtr& context) {}
    // As with rewards, the pointer itself can be null. Keeping a copy of it keeps the list alive
    // after the callback, but the contents stay shared with the other delegates.
    virtual void OnCheckMessages(bool success, const ErrorPtr& error, const ArrayPtr& messages) {}
    // The message pointer is forwarded whatever success says, so a failed send has to be handled
    // before the message is used.
    virtual void OnSendMessage(bool success, const ErrorPtr& error,
                               const std::shared_ptr<CirrantMessage>& message) {}
    // Details arrive as an untyped dictionary rather than as a CirrantMessage, so a subclass has
    // to look up what it needs and allow for a null pointer.
    virtual void OnMessageStateChanged(bool success, const ErrorPtr& error,
                                       const DictionaryPtr& data) {}
    // (ctx)
    virtual void OnFileDownloadUpdate(CirrantState state, const ErrorPtr& error,
                                      const std::shared_ptr<CirrantObjectBase>& data,
                                      const ContextPtr& context) {}
    // Progress is told by a CirrantState instead of a success flag, as in OnFileDownloadUpdate,
    // but without a context. The data is typed as the common base, so a subclass must establish
    // its real type before using it.
    virtual void OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                                       const std::shared_ptr<CirrantObjectBase>& data) {}
    // This one has neither a success flag nor an error. The version and its two bounds are
    // neighbouring floats, so an override or caller that swaps them still compiles; keep the order
    // version, minvVer, maxVer. The empty body blocks nothing: acting on forceBlock is left to the
    // subclass.
    virtual void OnBlockGameSession(bool forceBlock, float version, float minvVer, float maxVer,
                                    const std::string& message) {}
    // (ctx)
    virtual void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                            CirrantAdServerState state, const ContextPtr& context) {}
    // Carries no context, so a delegate cannot tell from the arguments which request is being
    // answered.
    virtual void OnPasswordReset(bool success, const ErrorPtr& error) {}
    // Has the same parameters as OnPasswordReset, so the method called is all that separates the
    // two steps.
    virtual void OnPasswordResetConfirmed(bool success, const ErrorPtr& error) {}
    // (ctx)
    virtual void OnPasswordChanged(bool success, const ErrorPtr& error, const ContextPtr& context) {
    }
    // (ctx)
    virtual void OnDeviceRegistered(bool success, const ErrorPtr& error,
                                    const ContextPtr& context) {}
    // (ctx)
    virtual void OnRecieptValidated(bool success, const ErrorPtr& error,
                                    const ContextPtr& context) {}
    // (ctx)
    virtual void OnRetrieveProducts(
        bool success, const ErrorPtr& error,
        const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
        const ContextPtr& context) {}
    // (ctx)
    virtual void OnRetrievePurchases(bool success, const ErrorPtr& error,
                                     const std::vector<std::shared_ptr<CirrantPurchase>>& purchases,
                                     const ContextPtr& context) {}
    // (ctx)
    virtual void OnSaveStat(bool success, bool anonymous, const ErrorPtr& error,
                            const ContextPtr& context) {}
    // (ctx)
    virtual void OnRetrieveCampaign(bool success, const ErrorPtr& error, const ArrayPtr& campaigns,
                                    const ContextPtr& context) {}
    // (ctx)
    virtual void OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& player,
                                  const PlayerDataPtr& platform_player,
                                  const PlayerDataPtr& last_player,
                                  const PlayerDataPtr& device_player, const ContextPtr& context) {}
    // The fan-out drops a null event before calling delegates, but passes manager on unchecked.
    // Overrides must repeat this name letter for letter; marking them override makes the compiler
    // catch a different spelling, which would otherwise declare a new method that is not called
    // from here.
    virtual void OnRecievedEvent(const std::shared_ptr<CirrantEvents>& manager,
                                 const std::shared_ptr<CirrantEvent>& event) {}
};

}  // namespace town
