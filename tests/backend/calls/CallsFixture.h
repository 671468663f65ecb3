// The sign-in fixture with a listener that also hears the session, profile, friend, message
// and store callbacks, each as one line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/accounts/CirrantUser.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/calls/CirrantPurchasable.h"
#include "backend/calls/CirrantPurchase.h"
#include "backend/core/SignInFixture.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantJSON.h"

namespace town::test {

// Turns each callback into one line in heard: the method's name, the outcome and, for some, a
// detail in square brackets. Tests compare these lines whole and in order, so changing a format
// here changes what they must expect. Payloads too large for a line are kept in the last... fields
// for closer checks.
class CallsListener : public SignInListener {
  public:
    // Keeps a missing list apart from an empty one: "null" against "0".
    static std::string Count(const ArrayPtr& list) {
        return list ? std::to_string(list->count()) : std::string("null");
    }
    // Drops the context, so lastContext still holds what an earlier callback left there.
    void OnSavingSessionData(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                             const ContextPtr&) override {
        heard.push_back("OnSavingSessionData " + Outcome(success, error));
        lastData = data;
    }
    // Delivers two payloads: the parsed sessions go to lastList and the raw reply to lastData.
    void OnRequestingSessionData(bool success, const ErrorPtr& error, const ArrayPtr& sessions,
                                 const DictionaryPtr& raw, const ContextPtr&) override {
        heard.push_back("OnRequestingSessionData " + Outcome(success, error) + " [" +
                        Count(sessions) + "]");
        lastList = sessions;
        lastData = raw;
    }
    // The module name comes before the outcome, so a line can be recognised by a start such as
    // "OnComponentFinished townStats", whether the call succeeded or not.
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr&) override {
        heard.push_back("OnComponentFinished " + module + " " + Outcome(success, error));
        lastData = data;
    }
    // A missing user shows as "[null]", a user without a tag as "[]".
    void OnRetrieveUserProfile(bool success, const ErrorPtr& error,
                               const std::shared_ptr<CirrantUser>& user,
                               const ContextPtr&) override {
        heard.push_back("OnRetrieveUserProfile " + Outcome(success, error) + " [" +
                        (user ? user->UserTag() : std::string("null")) + "]");
    }
    void OnUpdatingUserProfile(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                               const ContextPtr&) override {
        heard.push_back("OnUpdatingUserProfile " + Outcome(success, error));
        lastData = data;
    }
    // There is no payload to keep here; the outcome is the whole record.
    void OnPasswordChanged(bool success, const ErrorPtr& error, const ContextPtr&) override {
        heard.push_back("OnPasswordChanged " + Outcome(success, error));
    }
    void OnPasswordReset(bool success, const ErrorPtr& error) override {
        heard.push_back("OnPasswordReset " + Outcome(success, error));
    }
    void OnPasswordResetConfirmed(bool success, const ErrorPtr& error) override {
        heard.push_back("OnPasswordResetConfirmed " + Outcome(success, error));
    }
    // Writes the number of users and keeps neither them nor the context. A refresh of the friend
    // list that follows a friend request therefore leaves that request's lastContext in place for
    // the test to check.
    void OnUpdateFriendList(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantUser>>& users,
                            const ContextPtr&) override {
        heard.push_back("OnUpdateFriendList " + Outcome(success, error) + " [" +
                        std::to_string(users.size()) + "]");
    }
    // Users as "tag" or "tag*" for a friend.
    static std::string Users(const std::vector<std::shared_ptr<CirrantUser>>& users) {
        // Joins the users in the order given, with one space between them: a friend bobby01 and a
        // stranger carl001 give "bobby01* carl001". No users give an empty text, seen as "[]" in
        // the line.
        std::string text;
        for (const auto& user : users)
            text += (text.empty() ? "" : " ") + user->UserTag() + (user->IsFriend() ? "*" : "");
        return text;
    }
    // Keeps the context, as the friend and invitation callbacks do, so a test can check that the
    // caller's own object came back.
    void OnFindUser(bool success, const ErrorPtr& error,
                    const std::vector<std::shared_ptr<CirrantUser>>& users,
                    const ContextPtr& context) override {
        heard.push_back("OnFindUser " + Outcome(success, error) + " [" + Users(users) + "]");
        lastContext = context;
    }
    // Data and context are replaced on failure too, so after several callbacks the fields describe
    // the latest one.
    void OnRequestFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                         const ContextPtr& context) override {
        heard.push_back("OnRequestFriend " + Outcome(success, error));
        lastData = data;
        lastContext = context;
    }
    void OnRemoveFriend(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                        const ContextPtr& context) override {
        heard.push_back("OnRemoveFriend " + Outcome(success, error));
        lastData = data;
        lastContext = context;
    }
    void OnApplyInviteCode(bool success, const ErrorPtr& error, const DictionaryPtr& data,
                           const ContextPtr& context) override {
        heard.push_back("OnApplyInviteCode " + Outcome(success, error));
        lastData = data;
        lastContext = context;
    }
    // The messages stay in lastList as their base type; a test casts each entry to CirrantMessage
    // before reading it.
    void OnCheckMessages(bool success, const ErrorPtr& error, const ArrayPtr& messages) override {
        heard.push_back("OnCheckMessages " + Outcome(success, error) + " [" + Count(messages) +
                        "]");
        lastList = messages;
    }
    // Shows the body as the message object holds it, before any JSON escaping, so quotes and
    // backslashes appear plainly.
    void OnSendMessage(bool success, const ErrorPtr& error,
                       const std::shared_ptr<CirrantMessage>& message) override {
        heard.push_back("OnSendMessage " + Outcome(success, error) + " [" +
                        (message ? message->MessageBody() : std::string("null")) + "]");
    }
    void OnMessageStateChanged(bool success, const ErrorPtr& error,
                               const DictionaryPtr& data) override {
        heard.push_back("OnMessageStateChanged " + Outcome(success, error));
        lastData = data;
    }
    // The line gives just the count; the products themselves are kept for tests that look inside.
    void OnRetrieveProducts(bool success, const ErrorPtr& error,
                            const std::vector<std::shared_ptr<CirrantPurchasable>>& products,
                            const ContextPtr&) override {
        heard.push_back("OnRetrieveProducts " + Outcome(success, error) + " [" +
                        std::to_string(products.size()) + "]");
        lastProducts = products;
    }
    void OnRetrievePurchases(bool success, const ErrorPtr& error,
                             const std::vector<std::shared_ptr<CirrantPurchase>>& purchases,
                             const ContextPtr&) override {
        heard.push_back("OnRetrievePurchases " + Outcome(success, error) + " [" +
                        std::to_string(purchases.size()) + "]");
        lastPurchases = purchases;
    }
    // The spelling is that of the overridden method, and expected lines must use it as well.
    void OnRecieptValidated(bool success, const ErrorPtr& error, const ContextPtr&) override {
        heard.push_back("OnRecieptValidated " + Outcome(success, error));
    }
    void OnCheckUserRewards(bool success, const ErrorPtr& error, const ArrayPtr& rewards) override {
        heard.push_back("OnCheckUserRewards " + Outcome(success, error) + " [" + Count(rewards) +
                        "]");
        lastList = rewards;
    }
    // The reply's data is not kept, so lastData is no evidence of what a redemption returned.
    void OnRedeemUserReward(bool success, const ErrorPtr& error, const DictionaryPtr&) override {
        heard.push_back("OnRedeemUserReward " + Outcome(success, error));
    }
    void OnRetrieveCampaign(bool success, const ErrorPtr& error, const ArrayPtr& campaigns,
                            const ContextPtr&) override {
        heard.push_back("OnRetrieveCampaign " + Outcome(success, error) + " [" + Count(campaigns) +
                        "]");
        lastList = campaigns;
    }
    // Each field holds the payload of the latest callback that carries its kind. The callbacks for
    // sessions, messages, rewards and campaigns share lastList, so a test should read it before it
    // triggers another of them. The shared pointers keep a payload alive after its callback has
    // returned.
    DictionaryPtr lastData;
    ArrayPtr lastList;
    ContextPtr lastContext;
    std::vector<std::shared_ptr<CirrantPurchasable>> lastProducts;
    std::vector<std::shared_ptr<CirrantPurchase>> lastPurchases;
};

// Puts the wider listener in the place of the one from the sign-in fixture. A test class with its
// own SetUp must call this one first, because the swap needs the core that the base has prepared.
class CallsFixture : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        // Without this the base's listener would go on hearing the same callbacks beside the new
        // one.
        core.UnregisterDelegate(listener);
        core.RegisterDelegate(calls);
    }
    void TearDown() override {
        // Undone in reverse order: the listener leaves while the fixture beneath it is still set
        // up.
        core.UnregisterDelegate(calls);
        SignInFixture::TearDown();
    }
    // Here n is the total in heard, not the number of new lines, so lines from an earlier step
    // count too; clear heard before waiting for the next step. More than n may have arrived on
    // return, and false means that the limits ran out first.
    bool RunUntilHeard(size_t n, int maxFrames = 3000) {
        return pump.RunUntil([&] { return calls->heard.size() >= n; }, maxFrames, 30.0);
    }
    static std::shared_ptr<CirrantDictionary> Dict(const std::string& json) {
        return std::make_shared<CirrantDictionary>(json);
    }
    // Needs a player that already has user data, since both pointers are followed unchecked. One
    // text for the whole dictionary makes a before-and-after comparison cover all its keys.
    std::string PlayerJson() const { return CirrantJSON::Write(*core.Player()->UserData()); }

    // Made anew with each fixture object, so a test starts with no lines and no payloads from
    // another.
    std::shared_ptr<CallsListener> calls = std::make_shared<CallsListener>();
};

}  // namespace town::test
