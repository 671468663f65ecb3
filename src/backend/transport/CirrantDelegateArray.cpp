/*
 * Spreads each backend callback over a list of registered delegates, or hands it to one responder
 * named by the call's context. Each public operation wraps its arguments in a small lambda and
 * gives it to Route when it has a context, or to ToAll when it has none; both end in CallGuarded,
 * which runs the delegate and logs what it throws. The list is the shared state: mLock guards each
 * access to it and is released before a delegate runs. Delivery is synchronous, on the thread that
 * made the call.
 */
#include "backend/transport/CirrantDelegateArray.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantContext.h"

namespace town {

namespace {

// One delegate's failure must not keep the others from hearing of the call.
template <typename Op>
void CallGuarded(const std::shared_ptr<CirrantDelegate>& target, const char* operation,
                 const Op& op) {
    // The caller must hold its own shared pointer for the length of the call, since target is just
    // a reference. Both ToAll and Route pass a local copy, which keeps the delegate alive even if
    // it is unregistered meanwhile.
    try {
        op(*target);
    } catch (const std::exception& e) {
        // The operation name is the one clue in the log to which callback failed; neither the
        // delegate's class nor the call's arguments are written. The exception ends here, so the
        // backend code that made the call does not learn of it.
        CirrantDebug::Log(std::string("CirrantDelegateArray: ") + operation + ": " + e.what(),
                          CirrantDebug::LogType::Error);
    } catch (...) {
        // C++ allows throwing objects that do not derive from std::exception, and those carry no
        // what() to print. Without this branch such a throw would leave ToAll and cut the pass
        // short.
        CirrantDebug::Log(
            std::string("CirrantDelegateArray: ") + operation + ": Unknown Exception Thrown",
            CirrantDebug::LogType::Error);
    }
}

// The delegate's own class (typeid on a named reference, which has no side effects to warn of).
const std::type_info& DynamicType(const CirrantDelegate& delegate) { return typeid(delegate); }

}  // namespace

// A refused registration is silent: the method returns nothing, so a caller that must know can
// look in Modules(). Once accepted, the list shares ownership and keeps the delegate alive until
// it is unregistered or the array is destroyed.
void CirrantDelegateArray::RegisterDelegate(const std::shared_ptr<CirrantDelegate>& delegate) {
    if (!delegate) return;
    // Taken before locking because it touches just the caller's object. The reference stays valid,
    // as type_info objects last until the program ends.
    const std::type_info& type = DynamicType(*delegate);
    std::lock_guard<std::mutex> lock(mLock);
    // The earlier delegate wins. If one object of a class is registered and a second object of
    // that class arrives, the second is dropped, so replacing a delegate means unregistering the
    // old one first. The match is on the exact class: a base class and a class derived from it can
    // both be registered. Search and insertion share one lock, so two threads cannot both add the
    // same class.
    for (const auto& registered : mDelegateArray)
        if (registered && (registered == delegate || DynamicType(*registered) == type)) return;
    for (auto& slot : mDelegateArray) {
        if (!slot) {
            slot = delegate;
            return;
        }
    }
    // New delegates join at the end, so they are called after those already there.
    mDelegateArray.push_back(delegate);
}

// Matches by identity, so another object of the same class is left alone, and an object that was
// never registered changes nothing. The caller's pointer keeps the delegate alive through the
// removal.
void CirrantDelegateArray::UnregisterDelegate(const std::shared_ptr<CirrantDelegate>& delegate) {
    if (!delegate) return;
    std::lock_guard<std::mutex> lock(mLock);
    for (size_t i = 0; i < mDelegateArray.size(); ++i) {
        if (mDelegateArray[i] == delegate) {
            // Returning at once is required as well as quick: RemoveAt has moved another delegate
            // into position i and shortened the list, so continuing the loop would step over it.
            RemoveAt(i);
            return;
        }
    }
}

// Serves callers that know the class but hold no pointer to the object. If the list held the last
// reference, the delegate is destroyed inside RemoveAt with mLock held, so its destructor must not
// call back into this array.
void CirrantDelegateArray::UnregisterDelegate(const std::type_info& type) {
    std::lock_guard<std::mutex> lock(mLock);
    for (size_t i = 0; i < mDelegateArray.size(); ++i) {
        // Compares the object's real class, so asking for a base class does not remove a delegate
        // of a derived class.
        if (mDelegateArray[i] && DynamicType(*mDelegateArray[i]) == type) {
            RemoveAt(i);
            return;
        }
    }
}

// A null context and a context without a responder both give false, which Route treats as a call
// for the whole list.
bool CirrantDelegateArray::UseMainResponder(const ContextPtr& context) {
    return context && context->Responder();
}

// The copied pointers share ownership, so the delegates stay alive for as long as the caller keeps
// the vector, even after they are unregistered. Later changes to the list do not show in it.
std::vector<std::shared_ptr<CirrantDelegate>> CirrantDelegateArray::Modules() const {
    std::lock_guard<std::mutex> lock(mLock);
    return mDelegateArray;
}

// The number may be out of date as soon as the lock is released. ToAll copes because At checks the
// index again on each read.
int32_t CirrantDelegateArray::Count() const {
    std::lock_guard<std::mutex> lock(mLock);
    return static_cast<int32_t>(mDelegateArray.size());
}

// Filling the gap from the end avoids shifting the rest but changes the calling order: removing
// index 1 from A, B, C, D leaves A, D, C. The index must be within the list, which both callers
// ensure by searching under the same lock. This method must not lock mLock itself, since
// std::mutex cannot be taken twice by one thread.
void CirrantDelegateArray::RemoveAt(size_t index) {
    mDelegateArray[index] = std::move(mDelegateArray.back());
    mDelegateArray.pop_back();
}

// Returns a counted copy instead of a reference, because a reference into the vector could be
// invalidated by a change on another thread once the lock is gone.
std::shared_ptr<CirrantDelegate> CirrantDelegateArray::At(size_t index) const {
    std::lock_guard<std::mutex> lock(mLock);
    // An index beyond the end is expected here. If a pass starts with a count of 3 and one
    // delegate leaves, the size is 2 and the read of index 2 gives null.
    return index < mDelegateArray.size() ? mDelegateArray[index] : nullptr;
}

// Must be called without mLock held, as Count and At each take it. The body can live in this file
// because the operations that use it do too; a call from another source file would find no
// definition to instantiate.
template <typename Op>
void CirrantDelegateArray::ToAll(const char* operation, const Op& op) {
    // The count is taken once and each position read as the pass reaches it: a delegate that
    // leaves during the pass hands its position to the last one, which this pass then skips,
    // and one that joins lies beyond the count. Each read is a copy taken under the lock, and
    // held while it runs, so a delegate may unregister itself from inside its callback.
    const size_t count = static_cast<size_t>(Count());
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<CirrantDelegate> target = At(i);
        if (target) CallGuarded(target, operation, op);
    }
}

// The operation name is used just for logging and plays no part in choosing the target.
template <typename Op>
void CirrantDelegateArray::Route(const ContextPtr& context, const char* operation, const Op& op) {
    if (UseMainResponder(context)) {
        // The local copy keeps the responder alive while it runs. It need not be in the registered
        // list, so a responder can hear of its own call without being told of others.
        std::shared_ptr<CirrantDelegate> responder = context->Responder();
        CallGuarded(responder, operation, op);
        // The responder replaces the list, so registered delegates are not told. That holds even
        // when it throws: the failure is logged and the call is not offered to anyone else.
        return;
    }
    ToAll(operation, op);
}

// The lambda captures by reference, here and in the operations below. That works because ToAll and
// Route finish before they return and do not store the lambda; if delivery were ever queued, the
// arguments would have to be captured by value.
void CirrantDelegateArray::InternetStateChange(bool state) {
    ToAll("InternetStateChange", [&](CirrantDelegate& d) { d.InternetStateChange(state); });
}

void CirrantDelegateArray::OnInitializing(bool success, const ErrorPtr& error,
                                          const DictionaryPtr& data) {
    ToAll("OnInitializing", [&](CirrantDelegate& d) { d.OnInitializing(success, error, data); });
}

// With three registered delegates and a context that has a responder, one callback runs; with a
// null context, all three can hear the result. The context is also passed on, so the receiver can
// read it in either case.
void CirrantDelegateArray::OnAuthorize(bool success, const ErrorPtr& error,
                                       const std::shared_ptr<CirrantPlayer>& player,
                                       const ContextPtr& context) {
    Route(context, "OnAuthorize",
          [&](CirrantDelegate& d) { d.OnAuthorize(success, error, player, context); });
}

void CirrantDelegateArray::OnLookupUser(bool success, const ErrorPtr& error,
                                        const ContextPtr& context) {
    Route(context, "OnLookupUser",
          [&](CirrantDelegate& d) { d.OnLookupUser(success, error, context); });
}

// The text literal must be kept equal to the method's name by hand, since the compiler does not
// compare them and a stale one would point the log at the wrong callback.
void CirrantDelegateArray::OnGenerateUserName(bool success, const ErrorPtr& error,
                                              const std::string& nextTag,
                                              const ContextPtr& context) {
    Route(context, "OnGenerateUserName",
          [&](CirrantDelegate& d) { d.OnGenerateUserName(success, error, nextTag, context); });
}

void CirrantDelegateArray::OnRegisterUser(bool success, const ErrorPtr& error,
                                          const std::shared_ptr<CirrantPlayer>& player,
                                          const ContextPtr& context) {
    Route(context, "OnRegisterUser",
          [&](CirrantDelegate& d) { d.OnRegisterUser(success, error, player, context); });
}

void CirrantDelegateArray::OnRetrieveUserProfile(bool success, const ErrorPtr& error,
                                                 const std::shared_ptr<CirrantUser>& user,
                                                 const ContextPtr& context) {
    Route(context, "OnRetrieveUserProfile",
          [&](CirrantDelegate& d) { d.OnRetrieveUserProfile(success, error, user, context); });
}

void CirrantDelegateArray::OnUpdatingUserProfile(bool success, const ErrorPtr& error,
                                                 const DictionaryPtr& data,
                                                 const ContextPtr& context) {
    Route(context, "OnUpdatingUserProfile",
          [&](CirrantDelegate& d) { d.OnUpdatingUserProfile(success, error, data, context); });
}

// Without a context there is nothing to route by, so this goes straight to ToAll.
void CirrantDelegateArray::OnRetrieveInvitationCode(bool success, const ErrorPtr& error,
                                                    const std::string& invite_code) {
    ToAll("OnRetrieveInvitationCode",
          [&](CirrantDelegate& d) { d.OnRetrieveInvitationCode(success, error, invite_code); });
}

void CirrantDelegateArray::OnSavingSessionData(bool success, const ErrorPtr& error,
                                               const DictionaryPtr& data,
                                               const ContextPtr& context) {
    Route(context, "OnSavingSessionData",
          [&](CirrantDelegate& d) { d.OnSavingSessionData(success, error, data, context); });
}

void CirrantDelegateArray::OnFindUser(bool success, const ErrorPtr& error,
                                      const std::vector<std::shared_ptr<CirrantUser>>& users,
                                      const ContextPtr& context) {
    Route(context, "OnFindUser",
          [&](CirrantDelegate& d) { d.OnFindUser(success, error, users, context); });
}

void CirrantDelegateArray::OnRequestFriend(bool success, const ErrorPtr& error,
                                           const DictionaryPtr& data, const ContextPtr& context) {
    Route(context, "OnRequestFriend",
          [&](CirrantDelegate& d) { d.OnRequestFriend(success, error, data, context); });
}

void CirrantDelegateArray::OnRemoveFriend(bool success, const ErrorPtr& error,
                                          const DictionaryPtr& data, const ContextPtr& context) {
    Route(context, "OnRemoveFriend",
          [&](CirrantDelegate& d) { d.OnRemoveFriend(success, error, data, context); });
}

void CirrantDelegateArray::OnApplyInviteCode(bool success, const ErrorPtr& error,
                                             const DictionaryPtr& data, const ContextPtr& context) {
    Route(context, "OnApplyInviteCode",
          [&](CirrantDelegate& d) { d.OnApplyInviteCode(success, error, data, context); });
}

// The vector is passed by reference down to each delegate, so no copy is made per receiver; one
// that wants the users later has to copy it.
void CirrantDelegateArray::OnUpdateFriendList(
    bool success, const ErrorPtr& error, const std::vector<std::shared_ptr<CirrantUser>>& users,
    const ContextPtr& context) {
    Route(context, "OnUpdateFriendList",
          [&](CirrantDelegate& d) { d.OnUpdateFriendList(success, error, users, context); });
}

// The module name reaches the delegate as an argument but not the log, so a failure here is
// recorded as OnComponentFinished whichever module was being reported.
void CirrantDelegateArray::OnComponentFinished(bool success, const std::string& module,
                                               const ErrorPtr& error, const DictionaryPtr& data,
                                               const ContextPtr& context) {
    Route(context, "OnComponentFinished", [&](CirrantDelegate& d) {
        d.OnComponentFinished(success, module, error, data, context);
    });
}

// Sessions and raw_data are forwarded independently and unchecked, so a receiver should test each
// pointer by itself.
void CirrantDelegateArray::OnRequestingSessionData(bool success, const ErrorPtr& error,
                                                   const ArrayPtr& sessions,
                                                   const DictionaryPtr& raw_data,
                                                   const ContextPtr& context) {
    Route(context, "OnRequestingSessionData", [&](CirrantDelegate& d) {
        d.OnRequestingSessionData(success, error, sessions, raw_data, context);
    });
}

void CirrantDelegateArray::OnCheckUserRewards(bool success, const ErrorPtr& error,
                                              const ArrayPtr& rewards) {
    ToAll("OnCheckUserRewards",
          [&](CirrantDelegate& d) { d.OnCheckUserRewards(success, error, rewards); });
}

void CirrantDelegateArray::OnRedeemUserReward(bool success, const ErrorPtr& error,
                                              const DictionaryPtr& data) {
    ToAll("OnRedeemUserReward",
          [&](CirrantDelegate& d) { d.OnRedeemUserReward(success, error, data); });
}

// The timestamp is handed on unchanged, also when success is false, so receivers must look at
// success before using it.
void CirrantDelegateArray::OnServerTimeUpdated(bool success, const ErrorPtr& error,
                                               int64_t timestamp, const ContextPtr& context) {
    Route(context, "OnServerTimeUpdated",
          [&](CirrantDelegate& d) { d.OnServerTimeUpdated(success, error, timestamp, context); });
}

void CirrantDelegateArray::OnCheckMessages(bool success, const ErrorPtr& error,
                                           const ArrayPtr& messages) {
    ToAll("OnCheckMessages",
          [&](CirrantDelegate& d) { d.OnCheckMessages(success, error, messages); });
}

void CirrantDelegateArray::OnSendMessage(bool success, const ErrorPtr& error,
                                         const std::shared_ptr<CirrantMessage>& message) {
    ToAll("OnSendMessage", [&](CirrantDelegate& d) { d.OnSendMessage(success, error, message); });
}

void CirrantDelegateArray::OnMessageStateChanged(bool success, const ErrorPtr& error,
                                                 const DictionaryPtr& data) {
    ToAll("OnMessageStateChanged",
          [&](CirrantDelegate& d) { d.OnMessageStateChanged(success, error, data); });
}

// Routing depends on the context alone and not on the state, so updates that carry the same
// context and responder go to the same receiver.
void CirrantDelegateArray::OnFileDownloadUpdate(CirrantState state, const ErrorPtr& error,
                                                const std::shared_ptr<CirrantObjectBase>& data,
                                                const ContextPtr& context) {
    Route(context, "OnFileDownloadUpdate",
          [&](CirrantDelegate& d) { d.OnFileDownloadUpdate(state, error, data, context); });
}

void CirrantDelegateArray::OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                                                 const std::shared_ptr<CirrantObjectBase>& data) {
    ToAll("OnFileVersionsUpdated",
          [&](CirrantDelegate& d) { d.OnFileVersionsUpdated(state, error, data); });
}

// The bounds are not compared with the version here; each delegate gets the raw values and
// forceBlock and decides for itself.
void CirrantDelegateArray::OnBlockGameSession(bool forceBlock, float version, float minvVer,
                                              float maxVer, const std::string& message) {
    ToAll("OnBlockGameSession", [&](CirrantDelegate& d) {
        d.OnBlockGameSession(forceBlock, version, minvVer, maxVer, message);
    });
}

// No error object exists for this operation, so a receiver has just success and the state to
// explain a failure.
void CirrantDelegateArray::OnAdServed(bool success, const std::shared_ptr<CirrantAdData>& adData,
                                      CirrantAdServerState state, const ContextPtr& context) {
    Route(context, "OnAdServed",
          [&](CirrantDelegate& d) { d.OnAdServed(success, adData, state, context); });
}

void CirrantDelegateArray::OnPasswordReset(bool success, const ErrorPtr& error) {
    ToAll("OnPasswordReset", [&](CirrantDelegate& d) { d.OnPasswordReset(success, error); });
}

void CirrantDelegateArray::OnPasswordResetConfirmed(bool success, const ErrorPtr& error) {
    ToAll("OnPasswordResetConfirmed",
          [&](CirrantDelegate& d) { d.OnPasswordResetConfirmed(success, error); });
}

// Unlike the two password reset callbacks above, this one has a context, so a responder can take
// it alone.
void CirrantDelegateArray::OnPasswordChanged(bool success, const ErrorPtr& error,
                                             const ContextPtr& context) {
    Route(context, "OnPasswordChanged",
          [&](CirrantDelegate& d) { d.OnPasswordChanged(success, error, context); });
}

void CirrantDelegateArray::OnDeviceRegistered(bool success, const ErrorPtr& error,
                                              const ContextPtr& context) {
    Route(context, "OnDeviceRegistered",
          [&](CirrantDelegate& d) { d.OnDeviceRegistered(success, error, context); });
}

void CirrantDelegateArray::OnRecieptValidated(bool success, const ErrorPtr& error,
                                              const ContextPtr& context) {
    Route(context, "OnRecieptValidated",
          [&](CirrantDelegate& d) { d.OnRecieptValidated(success, error, context); });
}

void CirrantDelegateArray::OnRetrieveProducts(
    bool success, const ErrorPtr& error,
    const std::vector<std::shared_ptr<CirrantPurchasable>>& purchasables,
    const ContextPtr& context) {
    Route(context, "OnRetrieveProducts",
          [&](CirrantDelegate& d) { d.OnRetrieveProducts(success, error, purchasables, context); });
}

void CirrantDelegateArray::OnRetrievePurchases(
    bool success, const ErrorPtr& error,
    const std::vector<std::shared_ptr<CirrantPurchase>>& purchases, const ContextPtr& context) {
    Route(context, "OnRetrievePurchases",
          [&](CirrantDelegate& d) { d.OnRetrievePurchases(success, error, purchases, context); });
}

// Two neighbouring bools open the list, so swapping success and anonymous would compile without a
// warning; the lambda must keep the declared order.
void CirrantDelegateArray::OnSaveStat(bool success, bool anonymous, const ErrorPtr& error,
                                      const ContextPtr& context) {
    Route(context, "OnSaveStat",
          [&](CirrantDelegate& d) { d.OnSaveStat(success, anonymous, error, context); });
}

void CirrantDelegateArray::OnRetrieveCampaign(bool success, const ErrorPtr& error,
                                              const ArrayPtr& campaigns,
                                              const ContextPtr& context) {
    Route(context, "OnRetrieveCampaign",
          [&](CirrantDelegate& d) { d.OnRetrieveCampaign(success, error, campaigns, context); });
}

// The three account snapshots have the same type, so the compiler cannot catch a mix-up: keep
// platform, last, device. When no responder is set, registered delegates are handed the same
// resolver object one after another.
void CirrantDelegateArray::OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& player,
                                            const PlayerDataPtr& platform_player,
                                            const PlayerDataPtr& last_player,
                                            const PlayerDataPtr& device_player,
                                            const ContextPtr& context) {
    Route(context, "OnPlayerConflict", [&](CirrantDelegate& d) {
        d.OnPlayerConflict(player, platform_player, last_player, device_player, context);
    });
}

void CirrantDelegateArray::OnRecievedEvent(const std::shared_ptr<CirrantEvents>& manager,
                                           const std::shared_ptr<CirrantEvent>& event) {
    // A missing event ends the call without a log entry, so delegates reached from here may use
    // event without testing it. The manager gets no such check.
    if (!event) return;
    ToAll("OnRecievedEvent", [&](CirrantDelegate& d) { d.OnRecievedEvent(manager, event); });
}

}  // namespace town
