// The reply of each server action: the first byte picks the action, which is called as the game
// calls it, signed in as a known account; the rest is the server's reply text. A reply is taken
// or refused without a failure escaping, the action raises its own callback at most once, and
// when the reply rewrote CirrantUsers.dat the file reads back to the accounts and the last user
// written. The product list and the handshake steps have harnesses of their own; file downloads
// save their replies unread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/calls/CirrantCustomQueryModule.h"
#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantCommunityEventDelegate.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "backend/services/CirrantVersionCirrantModule.h"
#include "backend/services/CirrantVersions.h"
#include "services/sync/KXJTAddCharacterFoodModule.h"
#include "services/sync/KXJTCirrant.h"
#include "support/BackendFuzzing.h"
#include "support/FuzzSupport.h"
#include "support/KnownAccountsCheck.h"
#include "support/ReplyListener.h"

namespace {

using namespace town;
using fuzz::BackendFuzzing;

// The community event's value call, as the game's event calls name it; its reply is read by
// the community event manager.
class EventValueQuery : public CirrantCustomQueryModule {
  public:
    std::string CustomCirrantModuleName() override { return "setEventValue"; }
};

std::shared_ptr<CirrantDictionary> Dict(std::string_view json) {
    return std::make_shared<CirrantDictionary>(json);
}

// A sign-in as the account resolution makes it: the resolver hears the outcome and records
// the account.
std::shared_ptr<CirrantContext> ResolverContext() {
    auto context = std::make_shared<CirrantContext>(
        std::static_pointer_cast<CirrantDelegate>(std::make_shared<CirrantPlayerResolver>()));
    context->setValue(CirrantKnownAccounts::GetUserData(BackendFuzzing::kTag, false),
                      CirrantPlayerResolver::kUserDataKey);
    return context;
}

void SetEventValue(CirrantInternal& core) {
    core.CommunityEventManager()->RemoveEvent("e1");
    core.RegisterModule(std::make_shared<EventValueQuery>());
    auto context = std::make_shared<CirrantContext>("CommunityEvents");
    context->SetResponder(std::make_shared<CirrantCommunityEventDelegate>());
    context->setValue(std::make_shared<CirrantValue>("e1"), "eventDid");
    core.CallModule("setEventValue", Dict(R"({"eventDid":"e1","value":3})"), context);
}

// The content check, on one content folder for the whole run; nothing is fetched, the update
// stops once it is worked out.
void CheckContent(CirrantInternal& core) {
    static const std::shared_ptr<CirrantVersions> versions = [] {
        auto made = std::make_shared<CirrantVersions>(BackendFuzzing::kServer);
        made->MaxActiveConnections = 0;
        return made;
    }();
    core.RegisterModule(std::make_shared<CirrantVersionCirrantModule>());
    core.Versions(versions);
    core.CheckFilesForUpdates(true);
}

struct Action {
    // The action's own callback; null for an action without one.
    const char* callback;
    std::function<void(CirrantInternal&)> call;
};

const std::vector<Action>& Actions() {
    using Type = CirrantLoginType;
    static const std::vector<Action> actions = {
        {"OnAuthorize",
         [](CirrantInternal& c) {
             c.Login(std::string(BackendFuzzing::kTag), std::string(BackendFuzzing::kPassword),
                     std::nullopt, Type::Cirrant, ResolverContext());
         }},
        {"OnRegisterUser",
         [](CirrantInternal& c) {
             c.RegisterUser(std::string("newcomer1"), std::string("secret12"), std::nullopt, false,
                            Type::Cirrant, nullptr);
         }},
        {"OnGenerateUserName", [](CirrantInternal& c) { c.GenerateUniqueNewUserName(false, {}); }},
        {"OnAuthorize", [](CirrantInternal& c) { c.GenerateUniqueNewUserName(true, {}); }},
        {"OnLookupUser",
         [](CirrantInternal& c) { c.LookupUser(CirrantPlatform::DeviceID(), Type::Device, {}); }},
        {"OnDeviceRegistered", [](CirrantInternal& c) { c.RegisterDevice("push-token", {}); }},
        {"OnRetrieveInvitationCode", [](CirrantInternal& c) { c.GenerateInviteCode(); }},
        {"OnServerTimeUpdated", [](CirrantInternal& c) { c.UpdateServerTime(nullptr); }},
        {"OnRetrieveUserProfile", [](CirrantInternal& c) { c.RetrieveUserProfile("", nullptr); }},
        {"OnRetrieveUserProfile", [](CirrantInternal& c) { c.RetrieveUserProfile("u-bob", {}); }},
        {"OnUpdatingUserProfile",
         [](CirrantInternal& c) {
             c.UpdatePlayerProfile(Dict(R"({"status":"away","emails":"a@b.cd"})"),
                                   Dict(R"({"town":1})"), nullptr);
         }},
        {"OnPasswordChanged",
         [](CirrantInternal& c) { c.ChangePassword(BackendFuzzing::kPassword, "secret99", {}); }},
        {"OnPasswordReset",
         [](CirrantInternal& c) { c.ResetPassword(BackendFuzzing::kTag, "a@b.cd"); }},
        {"OnPasswordResetConfirmed",
         [](CirrantInternal& c) {
             c.ResetPasswordConfirm(BackendFuzzing::kTag, "c0de", "new99a");
         }},
        {"OnUpdateFriendList",
         [](CirrantInternal& c) { c.UpdateFriendsList(-1, -1, "", "", nullptr); }},
        {"OnSavingSessionData",
         [](CirrantInternal& c) {
             c.SendSessionData("game", CirrantSession::SessionType::PersistantOneWay,
                               Dict(R"({"town":1})"), nullptr);
         }},
        {"OnRequestingSessionData",
         [](CirrantInternal& c) { c.RequestSessionData("game", 0, nullptr); }},
        {"OnRecieptValidated",
         [](CirrantInternal& c) {
             auto product =
                 std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"gems1","amount":5})"));
             c.ValidatePurchaseReciept("receipt", product, "", "", true, nullptr);
         }},
        {"OnCheckUserRewards", [](CirrantInternal& c) { c.CheckUserRewards(); }},
        {"OnRedeemUserReward",
         [](CirrantInternal& c) {
             c.RedeemRewardCoupons(std::make_shared<CirrantCoupon>("c1", "r1"));
         }},
        {"OnRetrieveCampaign", [](CirrantInternal& c) { c.RequestCampaign(nullptr); }},
        {"OnSaveStat",
         [](CirrantInternal& c) {
             c.internal_SaveStat("visits", std::make_shared<CirrantValue>(1), nullptr);
         }},
        {"OnSaveStat",
         [](CirrantInternal& c) {
             c.internal_SaveAnonymousStat("visits", std::make_shared<CirrantValue>(1), nullptr);
         }},
        {nullptr, [](CirrantInternal& c) { c.FireEvent("visit", Dict(R"({"n":1})"), nullptr); }},
        {nullptr, [](CirrantInternal& c) { c.CheckForCirrantAddresses(); }},
        {"OnAdServed", [](CirrantInternal& c) { c.AdServer()->RequestAd("", false, nullptr); }},
        {nullptr,
         [](CirrantInternal& c) {
             c.RegisterModule(std::make_shared<KXJTAddCharacterFoodModule>());
             KXJTCirrant::AddFoodToCharacter(std::make_shared<CirrantValue>(3),
                                             std::make_shared<CirrantValue>("res-1"), -1, nullptr);
         }},
        {nullptr, SetEventValue},
        {nullptr, CheckContent},
    };
    return actions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    BackendFuzzing::SignIn();
    CirrantInternal& core = *CirrantInternal::instance();
    const Action& action = Actions()[data[0] % Actions().size()];
    action.call(core);
    BackendFuzzing::Answer(BackendFuzzing::TakeRequest(), fuzz::Text(data + 1, size - 1));
    if (action.callback)
        fuzz::Check(BackendFuzzing::Listener().Count(action.callback) <= 1,
                    "the action raised its callback more than once");
    fuzz::KnownAccountsCheck::CheckReadBack();
    BackendFuzzing::DropRequests();
    return 0;
}
