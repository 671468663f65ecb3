// The store mode on the road over the demo town: each offer type's road (the next mode, the
// leave type, the sounds, the records and the mailbox keys), the HUD's buttons, the backend's
// store events and the store button's guidance id.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "content/KXMarketOffer.h"
#include "content/ResourceManager.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIElement.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Screen.h"
#include "platform/engine/input/InputEvent.h"
#include "platform/services/Network.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Shopping.h"
#include "support/DemoRoadToPlay.h"
#include "support/FrameTouchInput.h"
#include "support/InertStates.h"
#include "support/LogCapture.h"
#include "support/ReachableBackend.h"
#include "support/RecordingSounds.h"
#include "support/ServiceDouble.h"
#include "support/StubFeatures.h"
#include "support/TownScript.h"
#include "support/TownScriptWorld.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using Shopping = Session::Shopping;

// The demo content's premium and soft currencies.
constexpr int kPremium = 2;
// Both ids reappear as string keys in the offers' JSON: "cost": {"3": 40} asks for 40 of this
// currency, and "data": {"3": 100} grants 100 of it.
constexpr int kCoins = 3;

// The tests share this fixture. It plays the town up to "Session+Playing", then records sounds and
// game actions, so that a test can enter the store, hand over an offer and compare what followed.
// Helpers that use ASSERT macros return void, because those macros return from the function they
// stand in.
class ShoppingTest : public ::testing::Test {
  public:
    // The order matters: the road to play runs first, since the session, the services and the
    // simulation that the later steps change come out of it.
    void SetUp() override {
        script_ = PlayDemoRoadToPlay("shopper", "dev-road-0001");
        ASSERT_EQ(State(), "Session+Playing");
        // This and the purchase flag are static and outlive a test's town, so they are reset both
        // here and in TearDown.
        Shopping::hackLastOffer.reset();
        RmtStore::IsPurchasing = false;
        // The list holds every mode the tests expect an offer or a button to lead to. "Shopping"
        // is left out, because the store's own entry and exit are what the tests observe.
        inert_ = std::make_unique<InertStates>(std::initializer_list<const char*>{
            "Playing", "Paving", "Expanding", "Placing", "InAppPurchasing", "ShowingDialog",
            "ErrorDialog", "GetJelly", "InsufficientDialog", "UnitIdle", "Inventory", "Options",
            "Editing", "CommunityEvent"});
        // Installed once the town is in play, so sounds from the road there are not recorded. The
        // sound's name is kept and the float is dropped.
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); });
        Simulation& world = *TheGame().simulation;
        // The hook is wrapped, not replaced: the init-capture takes the old function before the
        // assignment overwrites it, so an action is first noted here and then still handled as
        // before.
        world.ModifyGameState = [this, keep = world.ModifyGameState](
                                    const std::shared_ptr<PersistedTriggerableAction>& action) {
            // Button taps are recorded too ("bt"); the store's own records are what counts.
            if (action->Type() != "bt") records_.push_back(action->Type());
            // An empty std::function throws when called, so the old hook is tested first.
            if (keep) keep(action);
        };
    }
    // Runs before the fixture's members are destroyed, so inert_ is dropped while the session in
    // script_ still exists. The static flags and the network state are put back for the next test.
    void TearDown() override {
        inert_.reset();
        Shopping::hackLastOffer.reset();
        RmtStore::IsPurchasing = false;
        platform::Network::Reset();
    }

    Session& TheSession() { return script_->Town().TheSession(); }
    Game& TheGame() { return *TheSession().TheGame(); }
    std::string State() { return TheSession().TheState()->ToString(); }
    // A mode change is only queued when asked for and takes effect as frames run. Tests therefore
    // read QueuedStateChanges() first and call Frames(1) afterwards to carry it out.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) script_->Town().Frame();
    }
    // Into the store, with what the entry did forgotten.
    void Enter() {
        TheSession().ChangeState("Shopping", true);
        Frames(1);
        ASSERT_EQ(State(), "Session+Shopping");
        // Cleared after the entry frame, so the tests can compare the full lists: a sound or
        // record found later comes from the tap and not from opening the store.
        sounds_.clear();
        records_.clear();
    }
    // The offer of the catalog's form.
    static std::shared_ptr<KXMarketOffer> Offer(const std::string& json) {
        // HandleOffer gets a raw pointer, so the tests hold the returned shared_ptr in a local or
        // a table until the taps that follow are done.
        return std::make_shared<KXMarketOffer>(Json::Parse(json).AsDictionary());
    }
    // Reads the "did" of a placed object. An object without one gives -1, which matches none of
    // the ids the tests compare it with.
    static double DidOf(const Simulated& simulated) {
        Value did;
        return simulated.Invariable().TryGetValue("did", did) ? did.NumberAsDouble() : -1;
    }
    int Amount(int did) { return TheGame().resourceManager->Query(did); }
    // Sets an exact amount by adding the difference, whatever the town held before: with 10 held
    // and 4 wanted it adds -6.
    void Hold(int did, int amount) {
        ResourceManager& resources = *TheGame().resourceManager;
        resources.Add(did, amount - resources.Query(did), TheGame());
    }
    // The button of the screen on top of the GUI stack.
    static void PressOnTop(const char* button) {
        // Only the topmost screen is searched, so a confirmation must be the last screen pushed
        // when this is called.
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        ASSERT_NE(top, nullptr);
        // The cast gives null both when no child has that name and when the child is not a button,
        // so one check covers both.
        auto pressed = std::dynamic_pointer_cast<KXGUIButton>(top->FindChild(button));
        ASSERT_NE(pressed, nullptr) << button;
        // The click's handler runs inside this call, so its effects can be checked on the next
        // line without a frame.
        pressed->MockClick();
    }
    std::string Posted(const char* key) {
        const Value value = TheSession().PeekAsyncRequest(key);
        return value.IsString() ? value.AsString() : value.IsNull() ? "<none>" : Json::Write(value);
    }
    // Some mailbox entries hold a callback for a dialog's button. This runs one directly, standing
    // in for the press; AsObject has to name the stored std::function<void()> type.
    void RunPosted(const char* key) {
        const Value action = TheSession().CheckAsyncRequest(key);
        ASSERT_FALSE(action.IsNull()) << key;
        (*action.AsObject<std::function<void()>>())();
    }
    // Counts over all requests the peer has received since the town started, including those from
    // the road to play, so a test takes a count beforehand and compares the difference.
    int PeerEvents(const std::string& name) {
        int count = 0;
        // The data is checked to be an object before value() is called on it, because that call
        // throws on any other JSON type.
        for (const peer::ActionPeer::Request& request : script_->Town().BackendPeer()->Requests())
            if (request.name == "fireEvent" && request.data.is_object() &&
                request.data.value("event_name", std::string()) == name)
                ++count;
        return count;
    }

    // Declared first and so destroyed last: members are destroyed in reverse order.
    std::unique_ptr<TownScript> script_;
    std::unique_ptr<InertStates> inert_;
    // Names in the order played, repeats included, so a sound played twice fails the comparison.
    std::vector<std::string> sounds_;
    // Action types in the order they reached the simulation's hook, for example "pr" for a
    // confirmed resource purchase or "uc" for a costume.
    std::vector<std::string> records_;
};

using Strings = std::vector<std::string>;

// Offers whose road ends at the tap: the mode asked for, the leave type, the sounds, the records
// and a mailbox key with its value.
TEST_F(ShoppingTest, EachOfferTypeTakesItsRoadOnATap) {
    // One row per road. An empty next means no mode change is queued, and a value starting with
    // "!!" is a localization key that is translated before it is compared.
    struct Case {
        const char* name;
        const char* offer;
        // Sets up the row's special condition after the loop has restored the defaults. The
        // fixture comes as a parameter because the table's lambdas capture nothing.
        std::function<void(ShoppingTest&)> before;
        const char* next;
        const char* leaveType;
        Strings sounds;
        const char* key;
        const char* value;
    };
    // Changes nothing: the loop has already reset the network by the time it runs.
    const auto online = [](ShoppingTest&) {};
    const Case cases[] = {
        {"path",
         R"({"identity": -255, "type": "path", "cost": {}})",
         online,
         "Paving",
         "store_close_road_purchase_start",
         {},
         "store_open_type",
         "<none>"},
        {"expansion",
         R"({"identity": 1, "type": "expansion", "cost": {}})",
         online,
         "Expanding",
         "expanding",
         {},
         "store_open_type",
         "<none>"},
        {"rewarded video",
         R"({"identity": 0, "type": "rmt", "code": "watchadd", "cost": {}})",
         [](ShoppingTest&) {
             // The same lost connection sends a real-money offer to "ShowingDialog", yet this one
             // still closes the store to "Playing": the "watchadd" code takes its own road ahead
             // of that error.
             platform::Network::SetInternetReachability(
                 platform::NetworkReachability::NotReachable);
         },
         "Playing",
         "",
         {},
         "store_open_type",
         "<none>"},
        {"real money offline",
         R"({"identity": 0, "type": "rmt", "code": "town.premium.pouch", "cost": {}})",
         [](ShoppingTest&) {
             // No connection is reported at once, with the "Error" sound and a dialog, before any
             // purchase mode is asked for.
             platform::Network::SetInternetReachability(
                 platform::NetworkReachability::NotReachable);
         },
         "ShowingDialog",
         "store_close_known_error_iap",
         {"Error"},
         "store_open_type",
         "<none>"},
        {"real money while a purchase runs",
         R"({"identity": 0, "type": "rmt", "code": "town.premium.pouch", "cost": {}})",
         [](ShoppingTest&) { RmtStore::IsPurchasing = true; },
         "ErrorDialog",
         "",
         {},
         "error_message_title",
         "!!PRODUCT_IAP_IS_BUSY_TITLE"},
        {"real money, store not ready",
         R"({"identity": 0, "type": "rmt", "code": "town.premium.pouch", "cost": {}})",
         [](ShoppingTest& t) { t.TheGame().store->rmtProducts.reset(); },
         "Playing",
         "store_close_unknown_error_iap",
         {},
         "store_open_type",
         "<none>"},
        {"real money",
         R"({"identity": 0, "type": "rmt", "code": "town.premium.pouch", "cost": {}})",
         [](ShoppingTest& t) {
             // An empty product map still counts as a loaded one, which is the difference from the
             // row above, where the map is reset and the store closes with an unknown error.
             t.TheGame().store->rmtEnabled = true;
             t.TheGame().store->rmtProducts = RmtStore::ProductMap{};
         },
         "InAppPurchasing",
         "store_close_purchase_iap",
         {},
         "error_message_title",
         "<none>"},
        {"costume too dear",
         R"({"identity": 303, "type": "costume", "cost": {"3": 900000}})",
         online,
         "ErrorDialog",
         "",
         {},
         "error_message",
         "!!PREFAB_NOT_ENOUGH_JJ_FOR_COINS"},
        {"building too dear",
         R"({"identity": 20, "type": "building", "cost": {"3": 900000}})",
         online,
         "InsufficientDialog",
         "store_close_im_broke",
         {"Error"},
         "insufficient_itemname",
         "purchase building 20"},
        {"unknown type",
         R"({"identity": 20, "type": "decoration", "cost": {}})",
         online,
         "",
         "",
         {},
         "store_open_type",
         "<none>"},
    };
    ReachableBackend reachable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        // Undoes what the previous row's setup left behind: after the offline rows the network is
        // still unreachable, and after the busy row the purchase flag is still true.
        platform::Network::Reset();
        RmtStore::IsPurchasing = false;
        c.before(*this);
        const std::shared_ptr<KXMarketOffer> offer = Offer(c.offer);
        Shopping::HandleOffer(TheSession(), offer.get());
        const auto queued = TheSession().QueuedStateChanges();
        // Read before any frame runs, while the request is still in the queue.
        EXPECT_EQ(queued.empty() ? "" : queued.front().state, c.next);
        // An empty expectation also proves that the last row's leave type does not linger:
        // "expanding" comes right before the rewarded video, which expects "".
        EXPECT_EQ(TheSession().properties->m_sLeaveType, c.leaveType);
        EXPECT_EQ(sounds_, c.sounds);
        // None of these taps pays for anything yet, so no action may reach the saved game.
        EXPECT_TRUE(records_.empty());
        const std::string value = c.value;
        EXPECT_EQ(Posted(c.key), value.rfind("!!", 0) == 0 ? Language::Get(value) : value);
        TheSession().ClearAsyncRequests();
        Frames(1);
    }
}

// Resources for premium currency: paid once and granted once, declined back to the store, or
// the get-premium prompt when the premium currency is short.
TEST_F(ShoppingTest, AResourceOfferIsConfirmedDeclinedOrSendsThePlayerForPremiumCurrency) {
    // The offer is the same for every row, 5 premium for 100 coins; only the premium held and the
    // button pressed differ.
    struct Case {
        const char* name;
        int premium;
        const char* press;  // the confirmation's button; none when no confirmation shows
        const char* next;
        Strings sounds;
        Strings records;
        int premiumAfter;
        int coinsGained;
    };
    // Confirmed: 10 - 5 leaves 5 and brings 100 coins. Declined: 10 stays. With 4 the price of 5
    // is out of reach, so no confirmation opens and no sound plays.
    const Case cases[] = {
        {"confirmed", 10, "okay_button", "Playing", {"OpenMenu", "Purchase"}, {"pr"}, 5, 100},
        {"declined", 10, "cancel_button", "Shopping", {"OpenMenu", "Error"}, {}, 10, 0},
        {"too little premium currency", 4, nullptr, "GetJelly", {}, {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        Hold(kPremium, c.premium);
        // Coins are measured rather than set, because they carry over from row to row; the gain is
        // the difference from this amount.
        const int coins = Amount(kCoins);
        const auto offer = Offer(R"({"identity": 0, "type": "resource", "cost": {"2": 5},
                                     "data": {"3": 100}})");
        Shopping::HandleOffer(TheSession(), offer.get());
        if (c.press) PressOnTop(c.press);
        const auto queued = TheSession().QueuedStateChanges();
        ASSERT_FALSE(queued.empty());
        // The newest request in the queue is the one that counts here.
        EXPECT_EQ(queued.back().state, c.next);
        EXPECT_EQ(sounds_, c.sounds);
        EXPECT_EQ(records_, c.records);
        EXPECT_EQ(Amount(kPremium), c.premiumAfter);
        EXPECT_EQ(Amount(kCoins) - coins, c.coinsGained);
        // Wrapped in std::string because comparing two const char* would compare addresses, not
        // text.
        if (std::string(c.next) == "Playing") {
            EXPECT_EQ(TheSession().properties->m_sLeaveType, "store_close_purchase_iap");
        }
        if (std::string(c.next) == "Shopping") {
            // Declining uses this same open type even though the player held enough, 10 against a
            // price of 5.
            EXPECT_EQ(Posted("store_open_type"), "store_open_too_poor_return");
        }
        if (std::string(c.next) == "GetJelly") {
            EXPECT_EQ(Posted("jelly_message_title"),
                      Language::Get("!!PREFAB_GET") + " " + Language::Get("Gems"));
            EXPECT_EQ(Posted("jelly_message"), Language::Get("!!PREFAB_NO_JELLY"));
            // Its cancel takes the player back to the store.
            RunPosted("jelly_message_cancel_action");
            // The callback only queues the return to the store; the frame at the end of the loop
            // carries it out.
            EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Shopping");
            EXPECT_EQ(Posted("store_open_type"), "store_open_too_poor_return");
        }
        TheSession().ClearAsyncRequests();
        Frames(1);
        // The saved game's record changes nothing live: paid once, granted once.
        EXPECT_EQ(Amount(kPremium), c.premiumAfter);
        EXPECT_EQ(Amount(kCoins) - coins, c.coinsGained);
    }
}

// A building is made, selected and handed to the placing mode; in guided play the building just
// bought is a dead tap, also in a later visit, while another one still buys; one the player
// cannot pay goes to the insufficient-resources mode, whose accept places it after all.
TEST_F(ShoppingTest, ABuildingIsPlacedOnceInGuidedPlayAndAfterBuyingWhatWasMissing) {
    // Enough for both buildings at 10 each, far too little for the one at 900000.
    Hold(kCoins, 1000);
    const auto bakery = Offer(R"({"identity": 20, "type": "building", "cost": {"3": 10}})");
    const auto house = Offer(R"({"identity": 10, "type": "building", "cost": {"3": 10}})");
    const auto dear = Offer(R"({"identity": 20, "type": "building", "cost": {"3": 900000}})");
    // This id belongs to none of the offers below. The entry puts the simulation into guided play
    // and is taken out again at the end.
    TheGame().simulation->WhitelistSimulated(999999);
    struct Case {
        const char* name;
        std::shared_ptr<KXMarketOffer> offer;
        const char* next;
        Strings sounds;
    };
    // The rows depend on their order: the second tap is dead because the first bought the same
    // building, and the third buys because its id differs from the last one bought.
    const Case cases[] = {
        {"first tap", bakery, "Placing", {"Purchase"}},
        {"the same again, a later visit", bakery, "", {}},
        {"another building", house, "Placing", {"Purchase"}},
        {"not affordable", dear, "InsufficientDialog", {"Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        // Cleared before the tap, so a selection found afterwards was made by this offer.
        TheGame().selected = nullptr;
        Shopping::HandleOffer(TheSession(), c.offer.get());
        const auto queued = TheSession().QueuedStateChanges();
        EXPECT_EQ(queued.empty() ? "" : queued.back().state, c.next);
        EXPECT_EQ(sounds_, c.sounds);
        if (std::string(c.next) == "Placing") {
            ASSERT_NE(TheGame().selected, nullptr);
            EXPECT_EQ(DidOf(*TheGame().selected), c.offer->identity);
            EXPECT_EQ(TheSession().properties->m_sLeaveType, "store_close_item_purchase_start");
        }
        if (std::string(c.next) == "InsufficientDialog") {
            EXPECT_EQ(TheSession().properties->m_sLeaveType, "store_close_im_broke");
            // Runs the accept action directly. The coins are still far below 900000, yet the
            // building is made and selected.
            RunPosted("insufficient_accept");
            EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Placing");
            ASSERT_NE(TheGame().selected, nullptr);
        }
        // The placed building is taken out of the town before the pointer is cleared, since the
        // removal needs the object.
        if (TheGame().selected) TheGame().simulation->RemoveSimulated(*TheGame().selected);
        TheGame().selected = nullptr;
        TheSession().ClearAsyncRequests();
        Frames(1);
    }
    TheGame().simulation->UnWhitelistSimulated(999999);
}

// A costume is paid for, unlocked and recorded once; its resident's window opens when the
// wearer is out of the inventory, else the character-inventory error shows.
TEST_F(ShoppingTest, ACostumeIsPaidUnlockedAndShownOnItsWearer) {
    struct Case {
        const char* name;
        int did;
        const char* next;
    };
    // Both costumes are bought in the same way. Only the window that follows differs: resident 201
    // wears costume 2, and nobody wears 303.
    const Case cases[] = {
        {"a wearer of the table, out of the inventory", 2, "UnitIdle"},
        {"a costume no resident of the table wears", 303, "ErrorDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both costumes come with the demo: 2 for resident 201 of the start town, 303 for none.
        ASSERT_NE(TheGame().costumeManager->GetCostume(c.did), nullptr);
        Hold(kCoins, 500);
        Enter();
        // A nonzero start value, so the 0 expected later can only come from the purchase resetting
        // the count.
        TheSession().properties->storeVisitSinceLastPurchase = 3;
        const auto offer = Offer(R"({"identity": )" + std::to_string(c.did) +
                                 R"(, "type": "costume", "cost": {"3": 40}})");
        Shopping::HandleOffer(TheSession(), offer.get());
        // Up to here only the confirmation has opened; the purchase sound and the record follow
        // the press on its button.
        EXPECT_EQ(sounds_, Strings{"OpenMenu"});
        PressOnTop("okay_button");
        EXPECT_EQ(sounds_, (Strings{"OpenMenu", "Purchase"}));
        EXPECT_EQ(records_, Strings{"uc"});
        // 500 - 40 = 460, so the price was taken exactly once.
        EXPECT_EQ(Amount(kCoins), 460);
        EXPECT_TRUE(TheGame().costumeManager->IsCostumeUnlocked(c.did));
        EXPECT_EQ(TheSession().properties->storeVisitSinceLastPurchase, 0);
        // The error row reaches this line paid and unlocked too: a missing wearer changes what is
        // shown, not the purchase.
        EXPECT_EQ(TheSession().QueuedStateChanges().back().state, c.next);
        if (c.did == 2) {
            EXPECT_EQ(TheSession().PeekAsyncRequest("purchasedCostume").NumberAsDouble(), 2);
            ASSERT_NE(TheGame().selected, nullptr);
            // The selected object is the resident who wears the costume, not the costume itself.
            EXPECT_EQ(DidOf(*TheGame().selected), 201);
        } else {
            EXPECT_EQ(Posted("error_message_title"),
                      Language::Get("!!ERROR_CHARACTER_INVENTORY_TITLE"));
        }
        TheGame().selected = nullptr;
        TheSession().ClearAsyncRequests();
        Frames(1);
    }
}

// The close action sends "LeaveStore" and counts the visit; a HUD button to another mode does
// neither. The HUD's store button carries the in-store guidance id only inside the store.
TEST_F(ShoppingTest, ClosingCountsTheVisitAndTellsTheBackendWhileAHudExitDoesNeither) {
    // Entering the town may already have sent such events, so both counts are taken first and
    // compared as differences.
    const int opened = PeerEvents("OpenStore");
    const int left = PeerEvents("LeaveStore");
    Enter();
    // The shared_ptr keeps the screen and its button usable after the session drops its own
    // reference on leaving the store.
    std::shared_ptr<KXGUIStandardScreen> hud = TheSession().properties->shoppingHud;
    ASSERT_NE(hud, nullptr);
    auto button = std::dynamic_pointer_cast<KXGUIButton>(hud->FindChild("marketplace"));
    ASSERT_NE(button, nullptr);
    const std::string own = TheSession().properties->marketplaceSessionActionID;
    EXPECT_EQ(button->SessionActionId().value_or(""), own + "_in_store");
    const int visits = TheSession().properties->storeVisitSinceLastPurchase;

    // Inside the store the HUD's marketplace button is the way out, so this click is the close
    // action.
    button->MockClick();
    EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Playing");
    Frames(1);
    EXPECT_EQ(button->SessionActionId().value_or(""), own);
    EXPECT_EQ(TheSession().properties->shoppingHud, nullptr);
    EXPECT_FALSE(TheSession().marketpalceActive);
    EXPECT_EQ(TheSession().properties->storeVisitSinceLastPurchase, visits + 1);

    Enter();
    // Looked up afresh, because the first visit's HUD reference was cleared when the store closed.
    auto settings = std::dynamic_pointer_cast<KXGUIButton>(
        TheSession().properties->shoppingHud->FindChild("settings"));
    ASSERT_NE(settings, nullptr);
    settings->MockClick();
    EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Options");
    Frames(1);
    // Still visits + 1: leaving through the settings button added nothing.
    EXPECT_EQ(TheSession().properties->storeVisitSinceLastPurchase, visits + 1);

    // Gives the queued backend calls time to go out before they are counted.
    Frames(30);
    // Two entries but only one close, so the counts grow by 2 and by 1.
    EXPECT_EQ(PeerEvents("OpenStore"), opened + 2);
    EXPECT_EQ(PeerEvents("LeaveStore"), left + 1);
}

// A finger on a slot's buy button, through the engine's input and the GUI's touch order as a
// player's tap: the slot sits in the region's portal, in front of the store's window and of its
// touchable background, which a later visit binds to closing the store.
TEST_F(ShoppingTest, ATouchOnASlotsBuyButtonBuysOnEveryVisit) {
    using Kind = platform::InputEvent::Kind;
    const char* const visits[] = {"first visit", "a later visit, the screen from the cache"};
    for (const char* visit : visits) {
        SCOPED_TRACE(visit);
        Enter();
        // Lets the store's window build and settle, so the button's position is final before it is
        // read.
        Frames(30);
        const std::shared_ptr<KXGUIElement> slot = FindGuiElement(TheSession(), "Slot_20");
        ASSERT_NE(slot, nullptr);
        const std::shared_ptr<KXGUIElement> button = slot->FindChild("button");
        ASSERT_NE(button, nullptr);
        // GUI positions run from the top left, touches from the bottom left.
        const platform::Vector2 gui = button->GetScreenPosition();
        // Flips the vertical axis: on a screen 600 high, a button at GUI height 100 is touched at
        // 500.
        const platform::Vector2 at(gui.x, static_cast<float>(platform::Screen::height()) - gui.y);
        FrameTouchInput& touches = Touches(*script_);
        // Press and release go into separate frames, as a real tap would. Three frames then play
        // both and leave one for the mode change.
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchDown, 0, at)});
        touches.AddFrame({FrameTouchInput::Touch(Kind::TouchUp, 0, at)});
        Frames(3);
        EXPECT_EQ(State(), "Session+Placing");
        EXPECT_EQ(TheSession().properties->m_sLeaveType, "store_close_item_purchase_start");
        ASSERT_NE(TheGame().selected, nullptr);
        EXPECT_EQ(DidOf(*TheGame().selected), 20);
        TheGame().simulation->RemoveSimulated(*TheGame().selected);
        TheGame().selected = nullptr;
        // The second visit buys the same building, so the memory of the last offer is wiped to
        // keep that tap from counting as a repeat.
        Shopping::hackLastOffer.reset();
        TheSession().ClearAsyncRequests();
    }
}

// The first tap on the HUD's inventory button while the inventory is soft-locked only unlocks
// it ("uf"); the next opens the inventory.
TEST_F(ShoppingTest, TheFirstInventoryTapOnlyUnlocksTheSoftLockedInventory) {
    // The demo content has no lock on the inventory: this town holds one.
    auto unlocked = std::make_shared<std::set<std::string, std::less<>>>();
    // Put in place before the store is entered. Both lambdas share one set through a shared_ptr,
    // so an unlock made through one is seen by the other.
    StubFeatures* features = PutDouble<StubFeatures>(TheGame().services.unlocks, TheGame());
    // Only "inventory_soft" is ever reported as locked, and only until it is unlocked; every other
    // feature passes.
    features->check = [unlocked](std::string_view name) {
        return name != "inventory_soft" || unlocked->count(name) > 0;
    };
    features->unlock = [unlocked](std::string_view name) { unlocked->emplace(name); };
    Enter();
    auto inventory = std::dynamic_pointer_cast<KXGUIButton>(
        TheSession().properties->shoppingHud->FindChild("inventory"));
    ASSERT_NE(inventory, nullptr);
    inventory->MockClick();
    EXPECT_TRUE(TheSession().QueuedStateChanges().empty());
    EXPECT_EQ(records_, Strings{"uf"});
    // The second tap finds the feature unlocked, opens the inventory and adds no further "uf".
    inventory->MockClick();
    ASSERT_FALSE(TheSession().QueuedStateChanges().empty());
    EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Inventory");
    EXPECT_EQ(records_, Strings{"uf"});
    Frames(1);
}

// The rewarded video closes the store at once; its reward arrives later in play: the premium
// currency applied and recorded once, and an acknowledgement whose button closes that very
// dialog even when another screen has come above it.
TEST_F(ShoppingTest, TheRewardedVideosAcknowledgementClosesItselfNotTheTopScreen) {
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    ASSERT_NE(ads, nullptr);
    Enter();
    const auto offer = Offer(R"({"identity": 0, "type": "rmt", "code": "watchadd", "cost": {}})");
    Shopping::HandleOffer(TheSession(), offer.get());
    EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Playing");
    Frames(1);
    // The offer has left a callback with the ad manager, and it is still there after the store has
    // closed.
    ASSERT_TRUE(ads->watchADDelegate);
    const int premium = Amount(kPremium);
    // Called by hand in place of a finished video, with a reward of 5.
    ads->watchADDelegate("rewardedvideo_award_jelly", 5);
    EXPECT_EQ(Amount(kPremium), premium + 5);
    EXPECT_EQ(records_, Strings{"rra"});
    KXGUI& gui = *KXGUI::GetInstance();
    // Kept as a raw pointer and, once closed, only compared and never dereferenced; the okay
    // button is held by its own shared_ptr.
    KXGUIScreen* acknowledgement = gui.PeekGUIScreen();
    ASSERT_NE(acknowledgement, nullptr);
    auto okay = std::dynamic_pointer_cast<KXGUIButton>(acknowledgement->FindChild("okay"));
    ASSERT_NE(okay, nullptr);
    // Puts another screen on top. A button that simply closed the topmost screen would remove this
    // one and leave the acknowledgement open.
    std::shared_ptr<KXGUIScreen> above = KXUIBuilder::MakeAndPushScratchLayer(&TheSession());
    ASSERT_EQ(gui.PeekGUIScreen(), above.get());
    okay->MockClick();
    EXPECT_FALSE(gui.ContainsGUIScreen(acknowledgement));
    EXPECT_EQ(gui.PeekGUIScreen(), above.get());
    KXUIBuilder::ReleaseTopScreen();
    Frames(1);
    EXPECT_EQ(Amount(kPremium), premium + 5);
}

// Offers the content got wrong say so in the error log and buy nothing.
TEST_F(ShoppingTest, AnOfferWithoutTheCurrencyItsTypeNeedsIsAnErrorThatBuysNothing) {
    struct Case {
        const char* name;
        const char* offer;
        const char* line;
    };
    // The resource offer is priced in coins where premium is needed, and the costume in currency
    // 4, which is neither of the two. The log line must name the offer's type and id.
    const Case cases[] = {
        {"resource", R"({"identity": 0, "type": "resource", "cost": {"3": 10}, "data": {"3": 1}})",
         "a resource offer without a premium-currency price (offer resource 0)"},
        {"costume", R"({"identity": 303, "type": "costume", "cost": {"4": 1}})",
         "a costume offer priced in neither currency (offer costume 303)"},
    };
    // 50 of each would cover the 10 coins asked, so it is the wrong currency and not a lack of
    // funds that stops the purchase.
    Hold(kPremium, 50);
    Hold(kCoins, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter();
        // Created after the entry and before the tap, so it is in place when the offer's error is
        // logged.
        LogCapture log;
        const auto offer = Offer(c.offer);
        Shopping::HandleOffer(TheSession(), offer.get());
        EXPECT_NE(LogCapture::ErrorLog().find(c.line), std::string::npos) << LogCapture::ErrorLog();
        // A faulty offer does not leave the player in the store: it closes to play.
        EXPECT_EQ(TheSession().QueuedStateChanges().back().state, "Playing");
        EXPECT_EQ(Amount(kPremium), 50);
        EXPECT_EQ(Amount(kCoins), 50);
        EXPECT_FALSE(TheGame().costumeManager->IsCostumeUnlocked(303));
        Frames(1);
    }
}

}  // namespace
}  // namespace town::test
