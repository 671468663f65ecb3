// The facade against the action peer: every row reaches its operation and its callback, a
// signed-out player is refused by every server row, and the rows that change nothing or need a
// switched-off service answer as the library promises.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/calls/CirrantMessage.h"
#include "backend/calls/FriendsPeerScript.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantVersions.h"

namespace town::test {

using peer::ActionPeer;
namespace {

using Heard = std::vector<std::string>;
using Json = ActionPeer::Json;
using List = CirrantArray<CirrantObjectBase>;

const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};
const ActionPeer::Account kBob{"bobby01", "secret2", "u-bob", "tok-bob", "dev-bob"};

// Also hears start-up, content checks and adverts.
class FacadeListener : public CallsListener {
  public:
    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr&) override {
        heard.push_back("OnInitializing " + Outcome(success, error));
    }
    void OnFileVersionsUpdated(CirrantState state, const ErrorPtr& error,
                               const std::shared_ptr<CirrantObjectBase>& data) override {
        heard.push_back(std::string("OnFileVersionsUpdated ") +
                        (state == CirrantState::Fail ? "fail" : "other") +
                        (error ? " with error" : "") + (data ? " with data" : ""));
    }
    void OnAdServed(bool success, const std::shared_ptr<CirrantAdData>&, CirrantAdServerState,
                    const ContextPtr&) override {
        heard.push_back(std::string("OnAdServed ") + (success ? "ok" : "fail"));
    }
};

std::shared_ptr<List> Texts(const std::vector<std::string>& texts) {
    auto list = std::make_shared<List>();
    for (const auto& text : texts) list->addObject(std::make_shared<CirrantValue>(text));
    return list;
}

std::shared_ptr<CirrantMessage> Message() {
    auto message = std::make_shared<CirrantMessage>("bobby01", "hello", "chat");
    message->SetMessageID("m1");
    return message;
}

class CirrantFacadeTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        core.UnregisterDelegate(calls);
        calls = std::make_shared<FacadeListener>();
        core.RegisterDelegate(calls);
        peer.AddAccount(kBob);
        SignedIn(kAlice);
        ScriptFriendActions(peer);
        peer.Table("retrieveIapProducts", Json{{"products", Json::array()}});
        peer.Table("retrieveIapPurchases", Json{{"purchases", Json::array()}});
        peer.Table("validateIapReceipt", Json{{"valid", true}});
        peer.Table("retrieveVirtualGoodCoupons", Json{{"coupons", Json::array()}});
        peer.Table("tearVirtualGoodCoupons", Json::object());
        peer.Table("retrieveABCampaignData", Json{{"campaigns", Json::array()}});
        peer.Table("fireEvent", Json::object());
        // The services a start would make from the settings, all switched off here.
        savedVersions_ = core.Versions();
        savedAdServer_ = core.AdServer();
        savedKeeper_ = core.AddressesKeeper();
        core.Versions(nullptr);
        core.AdServer(nullptr);
        core.AddressesKeeper(nullptr);
    }
    void TearDown() override {
        core.Versions(savedVersions_);
        core.AdServer(savedAdServer_);
        core.AddressesKeeper(savedKeeper_);
        CallsFixture::TearDown();
    }
    void SignedOut() { core.UpdatePlayerData(Dict(R"({"tag":"alice01"})"), true); }

    std::shared_ptr<CirrantVersions> savedVersions_;
    std::shared_ptr<CirrantAdServer> savedAdServer_;
    std::shared_ptr<CirrantAddressKeeper> savedKeeper_;
};

struct Row {
    const char* name;
    std::function<void()> call;
    // The action of the first request; "" when the row sends none.
    const char* action;
    // The first callback heard, signed in, or only its name; "" when the row has none.
    std::string heard;
    // The callback heard at once without an auth token; none for rows that need no token.
    std::optional<std::string> signedOut;
};

// Every server row of the facade, sign-in last: it replaces the signed-in player.
std::vector<Row> Rows() {
    using C = Cirrant;
    auto ctx = [] { return std::make_shared<CirrantContext>(); };
    auto data = [] { return std::make_shared<CirrantDictionary>(R"({"level":3})"); };
    auto r = [](const char* callback, const char* tail = "") -> std::optional<std::string> {
        return std::string(callback) + " fail -2 Invalid User Auth Code." + tail;
    };
    const std::optional<std::string> none;
    const auto oneWay = CirrantSession::SessionType::PersistantOneWay;
    // clang-format off
    return {
        {"RegisterDevicePushToken", [] { C::RegisterDevicePushToken("push-1"); }, "registerDevice", "OnDeviceRegistered ok", r("OnDeviceRegistered")},
        {"GenerateInviteCode", [] { C::GenerateInviteCode(); }, "retrieveInvitationCode", "OnRetrieveInvitationCode ok [ABCD-1234]", r("OnRetrieveInvitationCode", " []")},
        {"RequestinviteCode", [] { C::RequestinviteCode(); }, "retrieveInvitationCode", "OnRetrieveInvitationCode ok [ABCD-1234]", r("OnRetrieveInvitationCode", " []")},
        {"ApplyInviteCode", [] { C::ApplyInviteCode("abcd-1234"); }, "applyInvitationCode", "OnApplyInviteCode ok", r("OnApplyInviteCode")},
        {"RequestFriendship", [ctx] { C::RequestFriendship("", "", "u-bob", ctx()); }, "requestFriendship", "OnRequestFriend ok", r("OnRequestFriend")},
        {"RequestFriendships", [ctx] { C::RequestFriendships(Texts({"u-bob"}), ctx()); }, "requestFriendship", "OnRequestFriend ok", r("OnRequestFriend")},
        {"RequestFriendshipWithCode, a name", [ctx] { C::RequestFriendshipWithCode("bobby01", ctx()); }, "searchUsers", "OnRequestFriend ok", r("OnRequestFriend")},
        {"RequestFriendshipWithCode, a code", [ctx] { C::RequestFriendshipWithCode("wxyz-9876", ctx()); }, "applyInvitationCode", "OnApplyInviteCode ok", r("OnApplyInviteCode")},
        {"RemoveFriendship", [ctx] { C::RemoveFriendship("", "", "u-bob", ctx()); }, "removeFriendship", "OnRemoveFriend ok", r("OnRemoveFriend")},
        {"UpdateFriendsListWithLastSettings", [ctx] { C::UpdateFriendsListWithLastSettings(ctx()); }, "retrieveFriendsList", "OnUpdateFriendList ok [0]", r("OnUpdateFriendList", " [0]")},
        {"UpdateFriendsListWithLastSettings, a range", [ctx] { C::UpdateFriendsListWithLastSettings(0, 10, ctx()); }, "retrieveFriendsList", "OnUpdateFriendList ok [0]", r("OnUpdateFriendList", " [0]")},
        {"UpdateFriendList", [ctx] { C::UpdateFriendList("desc", "score", ctx()); }, "retrieveFriendsList", "OnUpdateFriendList ok [0]", r("OnUpdateFriendList", " [0]")},
        {"UpdateFriendList, a range", [ctx] { C::UpdateFriendList(0, 10, "desc", "score", ctx()); }, "retrieveFriendsList", "OnUpdateFriendList ok [0]", r("OnUpdateFriendList", " [0]")},
        {"FindUser", [ctx] { C::FindUser("bobby01", "", "", "", ctx()); }, "searchUsers", "OnFindUser ok [bobby01*]", r("OnFindUser", " []")},
        {"FindUsers", [ctx] { C::FindUsers(nullptr, nullptr, Texts({"u-carl"}), nullptr, ctx()); }, "searchUsers", "OnFindUser ok [carl001]", r("OnFindUser", " []")},
        {"CheckUnreadMessages", [] { C::CheckUnreadMessages(); }, "retrieveUnreadMessages", "OnCheckMessages ok [0]", r("OnCheckMessages", " [null]")},
        {"SendMessage", [] { C::SendMessage(Message()); }, "sendMessage", "OnSendMessage ok [hello]", r("OnSendMessage", " [null]")},
        {"MarkMessageAsRead, a message", [] { C::MarkMessageAsRead(Message()); }, "markMessagesAsRead", "OnMessageStateChanged ok", r("OnMessageStateChanged")},
        {"MarkMessageAsRead, a list", [] { C::MarkMessageAsRead(Texts({"m1"})); }, "markMessagesAsRead", "OnMessageStateChanged ok", r("OnMessageStateChanged")},
        {"SendSessionData", [ctx, data] { C::SendSessionData(data(), ctx()); }, "saveGameSession", "OnSavingSessionData ok", r("OnSavingSessionData")},
        {"SendSessionData, a label", [ctx, data, oneWay] { C::SendSessionData("save1", oneWay, data(), ctx()); }, "saveGameSession", "OnSavingSessionData ok", r("OnSavingSessionData")},
        {"SendSessionData, a session id", [ctx, data, oneWay] { C::SendSessionData(oneWay, "s-1", data(), ctx()); }, "saveGameSession", "OnSavingSessionData ok", r("OnSavingSessionData")},
        {"RequestSessionData", [ctx] { C::RequestSessionData(ctx()); }, "retrieveGameSession", "OnRequestingSessionData ok [0]", r("OnRequestingSessionData", " [null]")},
        {"RequestSessionData, a label", [ctx] { C::RequestSessionData("save1", 5, ctx()); }, "retrieveGameSession", "OnRequestingSessionData ok [1]", r("OnRequestingSessionData", " [null]")},
        {"RequestSessionData, identifiers", [ctx] { C::RequestSessionData(Texts({"save1"}), nullptr, ctx()); }, "retrieveGameSession", "OnRequestingSessionData ok [1]", r("OnRequestingSessionData", " [null]")},
        {"RetreiveUserProfile", [ctx] { C::RetreiveUserProfile(ctx()); }, "retrieveUserProfile", "OnRetrieveUserProfile ok [alice01]", r("OnRetrieveUserProfile", " [null]")},
        {"RetreiveUserProfile, a user", [ctx] { C::RetreiveUserProfile("u-bob", ctx()); }, "retrieveUserProfile", "OnRetrieveUserProfile ok [bobby01]", r("OnRetrieveUserProfile", " [null]")},
        {"UpdateUserProfile, custom", [ctx] { C::UpdateUserProfile(std::make_shared<CirrantDictionary>(R"({"k":1})"), ctx()); }, "updateUserProfile", "OnUpdatingUserProfile ok", r("OnUpdatingUserProfile")},
        {"UpdateUserProfile, user data", [ctx] { C::UpdateUserProfile(std::make_shared<CirrantDictionary>(R"({"status":"busy"})"), nullptr, ctx()); }, "updateUserProfile", "OnUpdatingUserProfile ok", r("OnUpdatingUserProfile")},
        {"UpdateUserProfile, tag and status", [ctx] { C::UpdateUserProfile(std::string("alice01"), std::string("busy"), ctx()); }, "updateUserProfile", "OnUpdatingUserProfile ok", r("OnUpdatingUserProfile")},
        {"UpdateUserFacebookInfo", [ctx] { C::UpdateUserFacebookInfo("fb-1", "icon", ctx()); }, "updateUserProfile", "OnUpdatingUserProfile ok", r("OnUpdatingUserProfile")},
        {"ChangePassword", [ctx] { C::ChangePassword("secret1", "secret9", ctx()); }, "changeUserPassword", "OnPasswordChanged ok", r("OnPasswordChanged")},
        {"ResetPassword", [] { C::ResetPassword("alice01", "a@b.cd"); }, "resetUserPassword", "OnPasswordReset ok", none},
        {"ConfirmResetPassword", [] { C::ConfirmResetPassword("alice01", "code-1", "secret8"); }, "renewUserPassword", "OnPasswordResetConfirmed ok", none},
        {"RequestProducts", [ctx] { C::RequestProducts("", "en", ctx()); }, "retrieveIapProducts", "OnRetrieveProducts ok [0]", r("OnRetrieveProducts", " [0]")},
        {"RequestPurchases", [ctx] { C::RequestPurchases("android", ctx()); }, "retrieveIapPurchases", "OnRetrievePurchases ok [0]", r("OnRetrievePurchases", " [0]")},
        {"ValidatePurchasableReciept", [ctx] { C::ValidatePurchasableReciept("rcpt", std::make_shared<CirrantPurchasable>(std::make_shared<CirrantDictionary>(R"({"productId":"gems1"})")), "", true, "su", ctx()); }, "validateIapReceipt", "OnRecieptValidated ok", r("OnRecieptValidated")},
        {"CheckUserRewards", [] { C::CheckUserRewards(); }, "retrieveVirtualGoodCoupons", "OnCheckUserRewards ok [0]", r("OnCheckUserRewards", " [null]")},
        {"RedeemUserReward, a coupon", [] { C::RedeemUserReward(std::make_shared<CirrantCoupon>("c-1", "r1")); }, "tearVirtualGoodCoupons", "OnRedeemUserReward ok", r("OnRedeemUserReward")},
        {"RedeemUserReward, a list", [] { auto list = std::make_shared<List>(); list->addObject(std::make_shared<CirrantCoupon>("c-2", "r2")); C::RedeemUserReward(list); }, "tearVirtualGoodCoupons", "OnRedeemUserReward ok", r("OnRedeemUserReward")},
        {"RequestCampaign", [ctx] { C::RequestCampaign(ctx()); }, "retrieveABCampaignData", "OnRetrieveCampaign ok [0]", r("OnRetrieveCampaign", " [null]")},
        {"UpdateServerTime", [ctx] { C::UpdateServerTime(ctx()); }, "retrieveServerTime", "OnServerTimeUpdated ok [1750000000]", r("OnServerTimeUpdated", " [0]")},
        {"FireEvent", [] { C::FireEvent("tapped", nullptr); }, "fireEvent", "", r("OnSendMessage", " [null]")},
        {"LookupUser", [ctx] { C::LookupUser("dev-alice", ctx()); }, "lookupUser", "OnLookupUser ok", none},
        {"LookupUser, a login type", [ctx] { C::LookupUser("dev-alice", CirrantLoginType::Device, ctx()); }, "lookupUser", "OnLookupUser ok", none},
        {"LookupUser, identifiers", [ctx] { auto ids = std::make_shared<List>(); ids->addObject(std::make_shared<CirrantDictionary>(R"({"tag":"alice01"})")); C::LookupUser(ids, ctx()); }, "lookupUser", "OnLookupUser ok", none},
        {"GenerateUniqueNewUserName", [ctx] { C::GenerateUniqueNewUserName(ctx()); }, "retrieveNextAutogeneratedUserTag", "OnGenerateUserName ok [Guest1]", none},
        // The peer signs in by name and password only: this row is judged by its callback.
        {"Login, a platform id", [ctx] { C::Login("dev-bob", CirrantLoginType::Device, ctx()); }, "loginUser", "OnAuthorize", none},
        {"Login, name and password", [ctx] { C::Login("bobby01", "secret2", ctx()); }, "loginUser", "OnAuthorize ok", none},
        {"Login, name, password and type", [ctx] { C::Login("bobby01", "secret2", CirrantLoginType::Cirrant, ctx()); }, "loginUser", "OnAuthorize ok", none},
        {"RegisterLiteUser", [ctx] { C::RegisterLiteUser("newbie01", ctx()); }, "registerUser", "OnRegisterUser ok", none},
        {"RegisterLiteUser, a platform id", [ctx] { C::RegisterLiteUser("newbie02", "fb-2", CirrantLoginType::Facebook, ctx()); }, "registerUser", "OnRegisterUser ok", none},
        {"RegisterUser", [ctx] { C::RegisterUser("newbie03", "secret3", ctx()); }, "registerUser", "OnRegisterUser ok", none},
        {"RegisterUser, a platform id", [ctx] { C::RegisterUser("newbie04", "secret4", "fb-4", CirrantLoginType::Facebook, ctx()); }, "registerUser", "OnRegisterUser ok", none},
        {"RegisterUser, not user-created", [ctx] { C::RegisterUser("newbie05", "secret5", false, ctx()); }, "registerUser", "OnRegisterUser ok", none},
        {"Login, saved credentials", [ctx] { C::Login(ctx()); }, "retrieveNextAutogeneratedUserTag", "OnAuthorize ok", none},
    };
    // clang-format on
}

TEST_F(CirrantFacadeTest, SignedOutEveryServerRowIsRefusedUnsent) {
    SignedOut();
    for (const Row& row : Rows()) {
        if (!row.signedOut) continue;
        SCOPED_TRACE(row.name);
        calls->heard.clear();
        row.call();
        EXPECT_EQ(calls->heard, (Heard{*row.signedOut}));
    }
    pump.RunFrames(10);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(CirrantFacadeTest, BadArgumentsAreRefusedUnsentWithTheirOwnTexts) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* heard;
    };
    const Case cases[] = {
        {"no message to send", [] { Cirrant::SendMessage(nullptr); },
         "OnSendMessage fail -1 Invalid Messages [null]"},
        {"no message to mark",
         [] { Cirrant::MarkMessageAsRead(std::shared_ptr<CirrantMessage>()); },
         "OnMessageStateChanged fail -1 Invalid Messages"},
        {"no list to mark", [] { Cirrant::MarkMessageAsRead(std::shared_ptr<List>()); },
         "OnMessageStateChanged fail -1 Invalid Messages"},
        {"an empty friend code", [] { Cirrant::RequestFriendshipWithCode("", nullptr); },
         "OnRequestFriend fail -1 Invalid User Code"},
        {"an invitation code without a dash", [] { Cirrant::ApplyInviteCode("abcd12345"); },
         "OnApplyInviteCode fail -1 Invalid Invite Code Format."},
        {"an invitation code of 10", [] { Cirrant::ApplyInviteCode("abcd-12345"); },
         "OnApplyInviteCode fail -1 Invalid Invite Code Length."},
        {"no coupon", [] { Cirrant::RedeemUserReward(std::shared_ptr<CirrantCoupon>()); },
         "OnRedeemUserReward fail -1 Invalid Coupon"},
        {"an empty Facebook id", [] { Cirrant::UpdateUserFacebookInfo("", "icon", nullptr); },
         "OnUpdatingUserProfile fail -1 Invalid Facebook ID."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        c.call();
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
    }
    // A message to mark is looked for before the token.
    SignedOut();
    calls->heard.clear();
    Cirrant::MarkMessageAsRead(std::shared_ptr<CirrantMessage>());
    EXPECT_EQ(calls->heard, (Heard{"OnMessageStateChanged fail -1 Invalid Messages"}));
    pump.RunFrames(10);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(CirrantFacadeTest, EveryRowReachesItsActionAndItsCallback) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        calls->heard.clear();
        const size_t before = peer.Requests().size();
        row.call();
        if (!row.heard.empty()) {
            ASSERT_TRUE(RunUntilHeard(1));
        }
        ASSERT_TRUE(pump.RunUntil([&] { return peer.Requests().size() > before; }, 3000, 30.0));
        pump.RunFrames(30);
        EXPECT_EQ(peer.Requests().at(before).name, row.action);
        if (row.heard.find(' ') == std::string::npos && !row.heard.empty()) {
            EXPECT_EQ(calls->heard.front().substr(0, row.heard.size() + 1), row.heard + " ");
        } else if (!row.heard.empty()) {
            EXPECT_EQ(calls->heard.front(), row.heard);
        } else {
            EXPECT_EQ(calls->heard, Heard{});
        }
    }
}

TEST_F(CirrantFacadeTest, RegisteringAUserTheUserDidNotCreateMakesALiteUser) {
    struct Case {
        bool userCreated;
        bool autoCreated;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.userCreated);
        const size_t before = peer.Requests().size();
        Cirrant::RegisterUser(c.userCreated ? "fullone1" : "liteone1", "secret7", c.userCreated,
                              nullptr);
        ASSERT_TRUE(pump.RunUntil([&] { return peer.Requests().size() > before; }, 3000, 30.0));
        const Json action = peer.Requests().at(before).action;
        EXPECT_EQ(action["autoCreated"], c.autoCreated);
        EXPECT_EQ(action["password"], "secret7");
    }
}

// A second listener class, so that the fan-out keeps it beside the fixture's.
class OtherListener : public SignInListener {};

TEST_F(CirrantFacadeTest, StartStateAndDelegateRowsReadAndChangeTheCore) {
    Cirrant::StartCirrant("", calls, CirrantMode::Development, CirrantPlatformType::Android);
    EXPECT_EQ(calls->heard, (Heard{"OnInitializing fail -1 Invalid Game ID"}));

    const auto version = CirrantInternal::GameVersion();
    Cirrant::SetGameVersion({4, 5, 6});
    EXPECT_EQ(CirrantInternal::GameVersion().ToString(), "4.5.6");
    CirrantInternal::SetGameVersion(version);

    const auto cdn = CirrantInternal::WEB_CDN;
    CirrantInternal::WEB_CDN = "http://cdn.test/";
    EXPECT_EQ(Cirrant::ServerUrl(), backend.Url("/api"));
    EXPECT_EQ(Cirrant::ServerContentUrl(), "http://cdn.test/");
    CirrantInternal::WEB_CDN = cdn;

    EXPECT_TRUE(Cirrant::IsAuthorized());
    EXPECT_FALSE(Cirrant::HasAuthorizedCredentials());
    core.TriggerOfflineMode(true);
    EXPECT_FALSE(Cirrant::IsOnline());
    core.ClearOfflineMode();
    SignedOut();
    EXPECT_FALSE(Cirrant::IsAuthorized());

    // Delegates: added, removed as that object, removed by class.
    auto other = std::make_shared<OtherListener>();
    Cirrant::AddDelegate(other);
    Cirrant::Delegate()->OnRetrieveInvitationCode(true, nullptr, "A");
    Cirrant::RemoveDelegate(other);
    Cirrant::Delegate()->OnRetrieveInvitationCode(true, nullptr, "B");
    Cirrant::AddDelegate(other);
    Cirrant::RemoveDelegate(typeid(OtherListener));
    Cirrant::Delegate()->OnRetrieveInvitationCode(true, nullptr, "C");
    EXPECT_EQ(other->heard, (Heard{"OnRetrieveInvitationCode ok [A]"}));
}

TEST_F(CirrantFacadeTest, StopAndLogOutChangeNothing) {
    Cirrant::StopCirrant();
    Cirrant::LogOut();
    EXPECT_TRUE(Cirrant::IsInitialized());
    EXPECT_TRUE(Cirrant::IsAuthorized());
    EXPECT_EQ(Cirrant::Player()->AuthToken(), "tok-alice");
    EXPECT_EQ(Cirrant::ServerUrl(), backend.Url("/api"));
    // The library still runs: a call goes out and is answered.
    Cirrant::UpdateServerTime(nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnServerTimeUpdated ok [1750000000]"}));
}

TEST_F(CirrantFacadeTest, SwitchedOffServicesAnswerFalseOrNothing) {
    Cirrant::CheckFilesForUpdates(true);
    Cirrant::CheckFilesForUpdates(false);
    Cirrant::SetVersionedFileRepo("v", "c", "f", "n");
    Cirrant::RequestCirrantAdvert("banner", true, nullptr);
    Cirrant::SetAdServerURL("http://ads");
    EXPECT_FALSE(Cirrant::CirrantAdvertAvailable("banner"));
    EXPECT_FALSE(Cirrant::CirrantDisplayAdvert("banner"));
    EXPECT_EQ(Cirrant::CirrantAddress("shop"), "");
    // Every content check ends with an event, here a failure without an error.
    EXPECT_EQ(calls->heard, (Heard{"OnFileVersionsUpdated fail", "OnFileVersionsUpdated fail"}));
    pump.RunFrames(10);
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(CirrantFacadeTest, AStatSavedBeforeTheLibraryStartsIsRecorded) {
    const auto start = core.SaveStartState();
    const bool loaded = CirrantInternalProperties::IsLoaded;
    const int32_t bufferSize = CirrantInternalProperties::AnalyticsBufferSize;
    const auto analytics = core.Analytics();
    core.RestoreStartState({});
    Cirrant::SetInitialized(false);
    core.Analytics(nullptr);
    CirrantAnalytics::Reset();
    // A shipped configuration that leaves "Analytics" on, not read yet.
    temp_.Write("content/Resources/Cirrant/CirrantPR.bytes", R"({"AnalyticsBufferSize": 4096})");
    CirrantInternalProperties::IsLoaded = false;

    Cirrant::SaveStat("opened", std::make_shared<CirrantValue>(1));
    EXPECT_TRUE(CirrantInternalProperties::IsLoaded);
    ASSERT_TRUE(core.Analytics());
    const auto& recorded = core.Analytics()->Container(CirrantAnalytics::kStandardLog).mBuffer;
    ASSERT_EQ(recorded.Data()->count(), 1);
    EXPECT_EQ(
        CirrantJSON::Write(*recorded.Data()->objectAtIndex(0)).find("opened") != std::string::npos,
        true);

    core.Analytics()->Shutdown();
    core.Analytics(analytics);
    CirrantAnalytics::Reset();
    CirrantInternalProperties::IsLoaded = loaded;
    CirrantInternalProperties::AnalyticsBufferSize = bufferSize;
    core.RestoreStartState(start);
}

}  // namespace
}  // namespace town::test
