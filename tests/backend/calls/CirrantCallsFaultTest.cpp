// Every session, profile, friend-list and store module against every reply fault: one failing
// callback of its own kind, the player's data and the files unchanged and no further request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/calls/CirrantCustomQueryModule.h"
#include "backend/core/FaultTable.h"

namespace town::test {

using peer::ActionPeer;
namespace {

// The account that is signed in for the whole table. Its user name and password return in the
// password rows below.
const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};

// Supplies nothing but a name. CallModule finds the module by it, and the callback line repeats
// it, while the request itself goes out as "customQuery".
class TownStatsQuery : public CirrantCustomQueryModule {
  public:
    std::string CustomCirrantModuleName() override { return "townStats"; }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CirrantCallsFaultTest : public CallsFixture {};

TEST_F(CirrantCallsFaultTest, EachFaultEndsInOneFailingCallbackAndChangesNothing) {
    // Must come before the table runs, because the customQuery row calls the module by name.
    core.RegisterModule(std::make_shared<TownStatsQuery>());
    // Built once for the receipt row, whose lambda holds a shared pointer to it, so repeated calls
    // use the same product.
    auto product = std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"gems1"})"));
    // Each row names the request's action, the start of the callback line expected for it, and the
    // call that sends it. The start is enough, because the outcome that follows depends on the
    // fault. A new module needs a row here to be covered, with its callback spelled as
    // CallsListener writes it.
    const std::vector<FaultModule> modules = {
        {"saveGameSession", "OnSavingSessionData",
         [](CirrantInternal& c) {
             c.SendSessionData("game", CirrantSession::SessionType::PersistantOneWay,
                               Dict(R"({"town":1})"), nullptr);
         }},
        {"retrieveGameSession", "OnRequestingSessionData",
         [](CirrantInternal& c) { c.RequestSessionData("game", 0, nullptr); }},
        {"customQuery", "OnComponentFinished townStats",
         [](CirrantInternal& c) { c.CallModule("townStats", Dict(R"({"day":1})"), nullptr); }},
        {"retrieveUserProfile", "OnRetrieveUserProfile",
         [](CirrantInternal& c) { c.RetrieveUserProfile("", nullptr); }},
        {"updateUserProfile", "OnUpdatingUserProfile",
         [](CirrantInternal& c) {
             c.UpdatePlayerProfile(Dict(R"({"status":"x"})"), nullptr, nullptr);
         }},
        {"changeUserPassword", "OnPasswordChanged",
         [](CirrantInternal& c) { c.ChangePassword("secret1", "secret9", nullptr); }},
        {"resetUserPassword", "OnPasswordReset",
         [](CirrantInternal& c) { c.ResetPassword("alice01", "a@b.cd"); }},
        {"renewUserPassword", "OnPasswordResetConfirmed",
         [](CirrantInternal& c) { c.ResetPasswordConfirm("alice01", "code", "secret9"); }},
        {"retrieveFriendsList", "OnUpdateFriendList",
         [](CirrantInternal& c) { c.UpdateFriendsList(-1, -1, "", "", nullptr); }},
        {"retrieveIapProducts", "OnRetrieveProducts",
         [](CirrantInternal& c) { c.RequestPurchasables("", "en", nullptr); }},
        {"retrieveIapPurchases", "OnRetrievePurchases",
         [](CirrantInternal& c) { c.RequestPurchases("", nullptr); }},
        {"validateIapReceipt", "OnRecieptValidated",
         [product](CirrantInternal& c) {
             c.ValidatePurchaseReciept("r", product, "", "", true, nullptr);
         }},
        {"retrieveVirtualGoodCoupons", "OnCheckUserRewards",
         [](CirrantInternal& c) { c.CheckUserRewards(); }},
        {"tearVirtualGoodCoupons", "OnRedeemUserReward",
         [](CirrantInternal& c) {
             c.RedeemRewardCoupons(std::make_shared<CirrantCoupon>("c", "r"));
         }},
        {"retrieveABCampaignData", "OnRetrieveCampaign",
         [](CirrantInternal& c) { c.RequestCampaign(nullptr); }},
    };
    // The lambdas above do not run until FaultTable::Run calls them, so signing in here still
    // comes before the first request. The table gets the list of heard lines and the temp folder
    // as well, which gives it both the callbacks and the files to look at.
    SignedIn(kAlice);
    FaultTable::Run(modules, core, peer, backend, pump, calls->heard, temp_.Path());
}

}  // namespace
}  // namespace town::test
