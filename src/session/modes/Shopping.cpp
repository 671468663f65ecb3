// The store mode's visit: entering with the reduced HUD and the marketplace, the frame, the HUD's
// buttons and leaving with the store's events.
#include "session/modes/Shopping.h"

#include <memory>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "economy/features/UnlockService.h"
#include "economy/rewards/ItemDropManager.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "presentation/MusicManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DragFeeding.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"

namespace town {

namespace {

// Runs a store visit from entry to exit and holds the two lookup tables the offer code relies on:
// offer type to kind, and costume to wearer. OnEnter pushes the HUD and then the marketplace,
// keeps the HUD in the session properties and routes offer taps to HandleOffer. OnLeave undoes
// what entry set up: the store button's action, the HUD's hidden parts, the guidance handler and
// the screen buffer. The leave type ties both ends together: emptied on entry, it may be written
// by the close action or an offer, and OnLeave reads it to choose the events.
constexpr const char* kMarketplaceButton = "marketplace";
constexpr const char* kInStoreSuffix = "_in_store";

// A store event of the backend with the player's level and the client's version.
void FireStoreEvent(Session& session, const char* name) {
    const std::shared_ptr<Game> game = session.TheGame();
    auto custom = std::make_shared<CirrantDictionary>();
    // Without a game or its resource manager the event still goes out, with level 0.
    custom->setValue(std::make_shared<CirrantValue>(game && game->resourceManager
                                                        ? game->resourceManager->PlayerLevelAmount()
                                                        : 0),
                     "level");
    custom->setValue(std::make_shared<CirrantValue>(KXSettings::BundleVersion()), "client_version");
    Cirrant::FireEvent(name, custom);
}

// The close action of the HUD's store button, the marketplace's close buttons and the back key.
void CloseStore(Session& session) {
    session.ChangeState("Playing", true);
    session.properties->m_sLeaveType = "store_close_back_button";
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

// The HUD's inventory button: the inventory once its soft lock is off; the first tap while it is
// locked only unlocks it.
void OpenInventory(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    UnlockService* unlocks = game ? game->services.unlocks.get() : nullptr;
    // The lock applies only when the unlock service and its feature manager both exist; lacking
    // either, the inventory opens at once.
    if (unlocks && unlocks->HasFeatureManager() &&
        !unlocks->CheckFeature(Features::FEATURE_INVENTORY_SOFT)) {
        session.CheckInventorySoftLock();
        return;
    }
    session.ChangeState("Inventory", true);
}

// Null without a HUD, so callers test the result before touching the button. OnEnter and OnLeave
// both look the button up here and so work on the same one.
std::shared_ptr<KXGUIElement> StoreButton(const Session::SessionProperties& properties) {
    return properties.shoppingHud ? properties.shoppingHud->FindChild(kMarketplaceButton) : nullptr;
}

}  // namespace

// Matches the type exactly, case included. A building and an annex share one kind: "annex" gives
// Building, and HandleOffer looks at the type text again to tell them apart. A missing or unlisted
// type gives no value, which HandleOffer takes as nothing to do.
std::optional<Session::Shopping::OfferKind> Session::Shopping::KindOf(
    const std::optional<std::string>& type) {
    struct Row {
        const char* type;
        OfferKind kind;
    };
    // clang-format off
    static constexpr Row kRows[] = {
        {"rmt",       OfferKind::Rmt},
        {"path",      OfferKind::Path},
        {"expansion", OfferKind::Expansion},
        {"resource",  OfferKind::Resource},
        {"building",  OfferKind::Building},
        {"annex",     OfferKind::Building},
        {"costume",   OfferKind::Costume},
    };
    // clang-format on
    if (!type) return std::nullopt;
    for (const Row& row : kRows)
        if (*type == row.type) return row.kind;
    return std::nullopt;
}

// The result points into a static table, so it stays valid after the call and must not be freed.
// Several costumes can share a wearer: 2 and 21 both lead to inventory item 1015.
const Session::Shopping::Wearer* Session::Shopping::WearerOf(int32_t costumeDid) {
    struct Row {
        int32_t costumeDid;
        Wearer wearer;
    };
    // clang-format off
    static constexpr Row kRows[] = {
        {2,  {1015, "Mayor Hazel"}},
        {21, {1015, "Mayor Hazel"}},
        {7,  {1017, "Baker Rowan"}},
        {24, {1017, "Baker Rowan"}},
        {9,  {1016, "Farmer Juniper"}},
        {23, {1013, "Florist Maple"}},
    };
    // clang-format on
    for (const Row& row : kRows)
        if (row.costumeDid == costumeDid) return &row.wearer;
    return nullptr;
}

void Session::Shopping::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game> game = session.TheGame();
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
    session.marketpalceActive = true;

    Playing::PlaySound(session, std::string("OpenMenu"));
    if (session.musicManager) session.musicManager->PlayTrack(MusicManager::IN_GAME_TRACK);
    session.PlayBubbleScreenSwipeEffect();
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
        session.TheCamera->TurnOnScreenBuffer();
    }

    // The callbacks below hold the session as a raw pointer, and some hold this mode too, so both
    // must outlive the HUD and the marketplace.
    Session* const s = &session;
    properties.shoppingHud = KXUIBuilder::MakeAndPushStandardUI(
        s, false, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { CloseStore(*s); }, [s] { OpenInventory(*s); },
        [s] { s->ChangeState("Options", true); }, [s] { s->ChangeState("Editing", true); }, nullptr,
        DragFeeding::SwitchToFn(session), nullptr, [] {}, [] {},
        [s] { s->ChangeState("CommunityEvent", true); }, nullptr, false);
    if (properties.shoppingHud) properties.shoppingHud->SetVisibleNonEssentialElements(false, true);

    if (std::shared_ptr<KXGUIElement> button = StoreButton(properties)) {
        // The button's own action is saved before the suffix goes on, because OnLeave restores it
        // from here. An action "shop" would become "shop_in_store"; a button without one is saved
        // as an empty string and gets the bare suffix.
        properties.marketplaceSessionActionID = button->SessionActionId().value_or(std::string());
        button->SetSessionActionId(properties.marketplaceSessionActionID + kInStoreSuffix);
    }

    std::shared_ptr<KXGUIMarketplaceScreen> market = KXUIBuilder::MakeAndPushMarketplaceDialog(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { CloseStore(*s); }, [s](KXMarketOffer* offer) { HandleOffer(*s, offer); },
        game ? game->entities.get() : nullptr, game ? game->resourceManager.get() : nullptr,
        session.TheSoundEffectManager, game ? game->catalog.get() : nullptr);

    ModeStep::HoldDialogsForPlay(session);

    // Guidance gets whichever of the two screens exist. OnLeave removes the handler under the same
    // name, so the two calls must keep using one constant.
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (properties.shoppingHud)
            screens.push_back(KXUIBuilder::HudScreen(properties.shoppingHud));
        if (market) screens.push_back(market);
        guidance->RegisterUiHandler(session, SHOPPING_UI_HANDLER, std::move(screens));
    }
    if (game && game->playHavenController) game->playHavenController->RequestContent("shop_open");

    // Cleared so that a reason left from an earlier visit can't be reported, or counted as a
    // back-button close, when this one ends.
    properties.m_sLeaveType.clear();
    FireStoreEvent(session, "OpenStore");
}

void Session::Shopping::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    // Needs the HUD, so this has to run before the pointer is reset further down.
    if (std::shared_ptr<KXGUIElement> button = StoreButton(properties))
        button->SetSessionActionId(properties.marketplaceSessionActionID);

    const Value openType = session.CheckAsyncRequest("store_open_type");
    if (const std::shared_ptr<Game>& game = session.TheGame()) {
        // Both the "open" and the "close" record are logged on leaving. The first carries the
        // reason the store was opened, or an empty text when none was given as a string; the
        // second carries the leave type.
        AnalyticsWrapper::LogMarketplaceUI(*game, "open",
                                           openType.IsString() ? openType.AsString() : "", "");
        AnalyticsWrapper::LogMarketplaceUI(*game, "close", "", properties.m_sLeaveType);
    }
    // This text must match the one CloseStore writes. Leaving for a purchase sets another type, so
    // it neither sends "LeaveStore" nor raises the count, which PayForCostume sets back to zero.
    if (properties.m_sLeaveType == "store_close_back_button") {
        FireFinishShoppingEvent(session);
        ++properties.storeVisitSinceLastPurchase;
    }

    Playing::PlaySound(session, std::string("CloseMenu"));
    const std::shared_ptr<Game>& game = session.TheGame();
    if (GuidanceService* guidance = game ? game->services.guidance.get() : nullptr)
        guidance->RemoveHandler(SHOPPING_UI_HANDLER);
    // The hidden elements are shown again while the HUD is still held; after the reset this mode
    // has no way to reach them.
    if (properties.shoppingHud) properties.shoppingHud->SetVisibleNonEssentialElements(true);
    properties.shoppingHud.reset();
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
    session.marketpalceActive = false;
}

void Session::Shopping::OnUpdate(Session& session) { ModeStep::StepWorld(session, true); }

// The HUD and the marketplace both take this as their event callback, so it has to exist even
// though it does nothing.
void Session::Shopping::HandleKXGUIEvent(KXGUIEvent& event, Session& session) {
    (void)event;
    (void)session;
}

void Session::Shopping::FireFinishShoppingEvent(Session& session) {
    FireStoreEvent(session, "LeaveStore");
}

}  // namespace town
