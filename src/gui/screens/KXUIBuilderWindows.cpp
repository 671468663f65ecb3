// The screen builder's store, resident, crafting, vendor, inventory, community-event, credits
// and debug screens. All but the debug screen are cached when the memory level allows, pushed,
// and closed by the back key; none slides the HUD out.
#include <memory>
#include <string>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/vending/VendingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/crafting/KXGUICraftingSlot.h"
#include "gui/screens/events/KXGUICommunityEventScreen.h"
#include "gui/screens/inventory/KXGUIInventoryScreen.h"
#include "gui/screens/menus/KXGUICreditsScreen.h"
#include "gui/screens/menus/KXGUIDebugScreen.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "gui/screens/store/KXGUIMarketplaceScreen.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "session/Session.h"
#include "world/simulation/entities/Entity.h"

namespace town {

namespace {

// Screen names are appended straight onto this prefix, with no separator added at the call sites.
const std::string kScreens = KXUIBuilder::kScreensFolder;

// Binds one handler to the close button and, when background is true, to the screen's background
// as well, so a tap outside the window closes it too. An empty handler binds nothing. The builders
// call this only for a newly instantiated screen; screens that change the handler on reuse go
// through ScreenRowSteps::Rewire instead.
void CloseWith(KXGUIElement& screen, const KXUIBuilder::Handler& handler, bool background) {
    if (!handler) return;
    screen.AttachActionToButton("close", handler);
    if (background) screen.AttachActionToButton(KXUIBuilder::kBackground, handler);
}

// Keyed by the screen, so that a reused screen's listener can be cleared and added anew.
template <class Event, class Function>
void Listen(Event& event, const void* owner, Function handler) {
    // An empty std::function is never registered, because calling one throws
    // std::bad_function_call when the event fires. The handler arrives by value, so it can be
    // moved into the listener without touching the caller's copy.
    if (handler) event.AddListener(Event::ListenerType::Keyed(owner, std::move(handler)));
}

}  // namespace

// --- Store ---------------------------------------------------------------------------------

std::shared_ptr<KXGUIMarketplaceScreen> KXUIBuilder::MakeAndPushMarketplaceDialog(
    Session* session, GuiEventHandler guiEventHandler, Handler closeClickHandler,
    std::function<void(KXMarketOffer*)> purchaseClickHandler, EntityManager* /*entityMgr*/,
    ResourceManager* /*resourceMgr*/, SoundEffectManager* /*sfxMgr*/, Catalog* catalog) {
    // Runs on every call, before the screen is looked up or built.
    KXGUIMarketplaceScreen::RegisterComponentType();
    bool instantiated = false;
    // The call sets instantiated to tell a newly built screen from one taken out of the cache, and
    // the branches below depend on it. A null result returns before any back key, listener or push
    // has taken place.
    auto market = MakeOrReuseScreen<KXGUIMarketplaceScreen>(kScreens + "MarketplaceScreen",
                                                            CachePolicy::Optional, instantiated);
    if (!market) return nullptr;
    // Set on both paths, ahead of the tab setup and ViewCurrentTab, so a reused store does not go
    // on showing the catalog of an earlier opening.
    market->catalog = catalog;
    // One-time wiring of a new store: the listeners, the session and the activity indicator are
    // attached here and are not added again on reuse.
    if (instantiated) {
        if (closeClickHandler) market->AttachActionToButton("close", closeClickHandler);
        Listen(market->OfferClickedEvent, market.get(), purchaseClickHandler);
        market->LocalizeInitialLabel();
        market->SetManagers(session);
        market->session = session;
        MakeActivityIndicator(market.get());
    } else {
        // A reused store is switched on again and its info window hidden, so details left open
        // last time do not reappear over the offers.
        market->SetActive(true);
        ScreenRowSteps::ShowChild(*market, "info_window", false);
        ScreenRowSteps::Rewire(*market, "close", closeClickHandler);
        ScreenRowSteps::Rewire(*market, kBackground, closeClickHandler);
        // Clearing comes before Listen; otherwise the purchase handler of the earlier opening
        // would stay registered and one tap on an offer would run both.
        market->OfferClickedEvent.ClearListeners();
        Listen(market->OfferClickedEvent, market.get(), purchaseClickHandler);
        market->SetupTabCategories();
    }
    // From here on both paths are the same. The back key gets the same handler as the close
    // button, so both ways out run the same code.
    RegisterBackKey(market.get(), closeClickHandler);
    UpdateGuiEventHandler(session, guiEventHandler);
    // The tab is filled before the push, so the store is already populated when it becomes the top
    // screen.
    market->ViewCurrentTab();
    PushScreen(market.get());
    return market;
}

// --- Resident windows ------------------------------------------------------------------------

std::shared_ptr<KXGUICharacterBusyScreen> KXUIBuilder::MakeAndPushUnitBusyUI(
    KXGUIStandardScreen* /*screen*/, Session* session, Simulated* pSimulated,
    const std::shared_ptr<Task>& pTask, Handler pFeedWishAction, Handler pRushWishAction,
    Handler pRushTaskAction, Handler closeButton, Handler onWatchWishAd, Handler onWatchTaskAd) {
    // The resident and the task change from one opening to the next, while the window itself may
    // be reused. The work is therefore split into one-time placement below and a SetupDialogInfo
    // call that runs on every opening.
    bool instantiated = false;
    auto busy = MakeOrReuseScreen<KXGUICharacterBusyScreen>(kScreens + "CharacterBusyScreen",
                                                            CachePolicy::Optional, instantiated);
    if (!busy) return nullptr;
    if (instantiated) {
        busy->session = session;
        // A null parent means the window is not nested in another element; the debug screen passes
        // a real parent to the same helper.
        ScreenRowSteps::PlaceUnder(*busy, nullptr);
        CloseWith(*busy, closeButton, true);
    }
    RegisterBackKey(busy.get(), closeButton);
    // Runs on both paths and before the push, so the window shows this call's resident, task and
    // wish, rush and ad actions even when it comes from the cache.
    busy->SetupDialogInfo(pSimulated, pTask, pFeedWishAction, pRushWishAction, pRushTaskAction,
                          onWatchWishAd, onWatchTaskAd);
    PushScreen(busy.get());
    return busy;
}

// Opens the window of a resident without a task and lists the tasks on offer. The list is built at
// different times: a new screen waits for its ReadyEvent, while a cached one fills the scroll
// region at once.
std::shared_ptr<KXGUICharacterIdleScreen> KXUIBuilder::MakeAndPushUnitIdleUI(
    KXGUIStandardScreen* /*screen*/, Session* session, Simulated* pSimulated,
    const std::vector<std::shared_ptr<TaskData>>& pTaskDatas, Handler pFeedWishAction,
    Handler pRushWishAction, IndexHandler pDoTaskAction, Handler closeButton, Handler onWatchAd) {
    bool instantiated = false;
    auto idle = MakeOrReuseScreen<KXGUICharacterIdleScreen>(kScreens + "CharacterIdleScreen",
                                                            CachePolicy::Optional, instantiated);
    if (!idle) return nullptr;
    if (instantiated) {
        idle->session = session;
        ScreenRowSteps::PlaceUnder(*idle, nullptr);
        CloseWith(*idle, closeButton, true);
        idle->SetupDialogInfo(pSimulated, pFeedWishAction, pRushWishAction, pDoTaskAction,
                              onWatchAd);
        // The listener is stored inside the screen's own event, so it holds a plain pointer. A
        // captured shared_ptr would make the screen own itself and never be freed.
        KXGUICharacterIdleScreen* raw = idle.get();
        // pTaskDatas is a reference parameter, but the lambda captures it by copy. The event can
        // fire after this function has returned, when the caller's vector may be gone; the copied
        // shared pointers keep the task data alive until then.
        idle->ReadyEvent.AddListener(Listener<void()>::Keyed(
            raw, [raw, pTaskDatas] { raw->CreateScrollRegionUI(pTaskDatas); }));
    } else {
        // The idle-resident mode has just pushed the HUD: it goes back into the cache.
        ReleaseTopScreen();
        // Activation and the dialog info come before the task rows, matching the order of a new
        // screen, where SetupDialogInfo has also run before CreateScrollRegionUI.
        idle->SetActive(true);
        idle->SetupDialogInfo(pSimulated, pFeedWishAction, pRushWishAction, pDoTaskAction,
                              onWatchAd);
        idle->CreateScrollRegionUI(pTaskDatas);
    }
    // Must stay after the branch: the reuse path releases the top screen first, and only then is
    // this window given the back key and pushed.
    RegisterBackKey(idle.get(), closeButton);
    PushScreen(idle.get());
    return idle;
}

// --- Crafting ------------------------------------------------------------------------------

void KXUIBuilder::CraftingScreenGraphicalSetup(KXGUICraftingScreen& crafting,
                                               const CraftingCookbook& cookbook) {
    // Opaque white is the fallback tint, used when the cookbook defines fewer than three color
    // components; that case is logged as a warning and the setup carries on.
    platform::Color color(1.0f, 1.0f, 1.0f, 1.0f);
    if (cookbook.backgroundColor.size() >= 3) {
        const auto& rgb = cookbook.backgroundColor;
        // Components are scaled from 0-255 to 0-1 and alpha is fixed at 1. A background of {255,
        // 51, 0} becomes (1.0, 0.2, 0.0, 1.0). The casts come before the division, so the fraction
        // is not lost to integer arithmetic. Components after the third are ignored.
        color = platform::Color(static_cast<float>(rgb[0]) / 255.0f,
                                static_cast<float>(rgb[1]) / 255.0f,
                                static_cast<float>(rgb[2]) / 255.0f, 1.0f);
    } else {
        MVUtils::WarningLog("Cookbook " + std::to_string(cookbook.identity) +
                            " does not have a background.color defined");
    }
    // Each lookup here and below goes through dynamic_pointer_cast, which yields null both for a
    // missing child and for one of another widget type. A layout without one of these parts simply
    // skips that step.
    for (const char* name : {"window", "_inset"})
        if (auto image = std::dynamic_pointer_cast<KXGUIImage>(crafting.FindChild(name)))
            image->SetColor(color);
    // ResetSize has to follow the frame change, so that it works from the new title art and not
    // from the art shown before. The title icons below get a new texture without a size reset.
    if (auto title = std::dynamic_pointer_cast<KXGUIAtlasImage>(crafting.FindChild("_title"))) {
        ShowContentFrame(title.get(), cookbook.titleTexture);
        title->ResetSize();
    }
    for (const char* name : {"left_title_icon", "right_title_icon"})
        if (auto icon = std::dynamic_pointer_cast<KXGUIAtlasImage>(crafting.FindChild(name)))
            ShowContentFrame(icon.get(), cookbook.titleIconTexture);
    if (auto close = std::dynamic_pointer_cast<KXGUIAtlasButton>(crafting.FindChild("close")))
        close->SetTexture(cookbook.cancelButtonTexture);
    // The label comes from the cookbook too, so one screen layout can serve cookbooks with
    // different wording.
    if (auto label = std::dynamic_pointer_cast<KXGUILabel>(crafting.FindChild("button_label")))
        label->SetText(cookbook.buttonLabel);
}

// Opens the crafting window for one cookbook. A new screen builds its recipe slots when ReadyEvent
// fires, and a cached one builds them immediately. The accept button and the recipe-clicked event
// are then rebound on both paths, because their handlers belong to this opening.
std::shared_ptr<KXGUICraftingScreen> KXUIBuilder::MakeAndPushCraftingUI(
    Session* session, GuiEventHandler guiEventHandler, Handler closeClickHandler,
    std::function<void(KXGUICraftingScreen*, std::shared_ptr<CraftingRecipe>)> craftRecipeHandler,
    IndexHandler rushCraftHandler, std::function<void(std::shared_ptr<CraftingRecipe>)> setSelected,
    const std::shared_ptr<CraftingCookbook>& cookbook,
    const std::shared_ptr<CraftingRecipe>& highlightedRecipe, const Dids& pTaskCharacterDIDs,
    IndexHandler pTaskCharacterClicked, int32_t effectiveSlotCount, int32_t maxSlotCount,
    IndexHandler watchADHandler) {
    bool instantiated = false;
    auto crafting = MakeOrReuseScreen<KXGUICraftingScreen>(kScreens + "CraftingScreen",
                                                           CachePolicy::Optional, instantiated);
    if (!crafting) return nullptr;
    // The callbacks below are held by the screen itself, so they capture this plain pointer
    // instead of the shared_ptr, which would form an ownership cycle.
    KXGUICraftingScreen* raw = crafting.get();
    if (instantiated) {
        // Setup hands over the slot handlers along with the session and cookbook; the reuse branch
        // assigns rushHandler and watchADHandler directly instead.
        crafting->Setup(session, cookbook, rushCraftHandler, maxSlotCount, watchADHandler);
        CloseWith(*crafting, closeClickHandler, true);
        if (cookbook) CraftingScreenGraphicalSetup(*crafting, *cookbook);
        // The capture copies the cookbook and highlighted recipe pointers, although they are
        // reference parameters, so both still exist when the event fires later. The session is
        // copied only as a raw pointer and is not kept alive by this.
        crafting->ReadyEvent.AddListener(Listener<void()>::Keyed(raw, [=] {
            raw->CreateUI(cookbook, highlightedRecipe, effectiveSlotCount, maxSlotCount,
                          setSelected);
            // Guidance trackers look at the new recipe slots on the next frame.
            if (session) GUISessionHooks::RequestGuidanceProcess(*session);
        }));
    } else {
        // A window from the cache answers its slot buttons with this opening's handlers.
        crafting->rushHandler = rushCraftHandler;
        crafting->watchADHandler = watchADHandler;
        // The look is applied again on reuse, since the cached window may last have been opened
        // for a different cookbook with its own colors, title and label.
        if (cookbook) CraftingScreenGraphicalSetup(*crafting, *cookbook);
        crafting->SetActive(true);
        // The slots are rebuilt directly here, without waiting for ReadyEvent, and the scroll
        // region is shown only once they exist.
        crafting->CreateUI(cookbook, highlightedRecipe, effectiveSlotCount, maxSlotCount,
                           setSelected);
        crafting->ShowScrollRegion(true);
    }
    RegisterBackKey(crafting.get(), closeClickHandler);
    // The resident portraits and other parts outside the scroll region depend on this call's
    // arguments, so they are made on every opening.
    crafting->CreateNonScrollUI(pTaskCharacterDIDs, pTaskCharacterClicked);
    // The accept button is bound on both paths, so earlier actions are cleared first. Without
    // this, a window opened twice could craft twice on one tap.
    crafting->ClearButtonActions("accept_button");
    crafting->AttachActionToButton("accept_button", [raw, session, craftRecipeHandler] {
        // The selection is read at the time of the tap, not when the window opens. With no slot
        // selected, or with no handler, nothing is crafted.
        if (raw->selectedSlot && craftRecipeHandler)
            craftRecipeHandler(raw, raw->selectedSlot->recipe);
        // Comes after the handler so the resource display reflects what crafting has just spent;
        // it also runs when nothing was crafted.
        raw->UpdateResources(session);
    });
    crafting->MakeRecipeClickedEvent.ClearListeners();
    // This outer check is needed although Listen has its own: the lambda wrapped below is never an
    // empty function, so Listen would register it even when craftRecipeHandler is empty, and a
    // click would then throw.
    if (craftRecipeHandler)
        Listen(crafting->MakeRecipeClickedEvent, raw,
               std::function<void(CraftingRecipePtr)>(
                   [raw, craftRecipeHandler](CraftingRecipePtr recipe) {
                       // The event supplies only a recipe; the wrapper adds the screen, giving the
                       // handler the same two arguments it gets from the accept button.
                       craftRecipeHandler(raw, std::move(recipe));
                   }));
    UpdateGuiEventHandler(session, guiEventHandler);
    PushScreen(crafting.get());
    return crafting;
}

// --- Vending -------------------------------------------------------------------------------

std::shared_ptr<KXGUIVendorScreen> KXUIBuilder::MakeAndPushVendorUI(
    Session* session, GuiEventHandler guiEventHandler, Handler backHandler,
    std::function<void(std::shared_ptr<VendingInstance>)> vendorInstanceHandler,
    Handler rushHandler, const std::shared_ptr<VendorDefinition>& vendorDef,
    const std::vector<std::shared_ptr<VendingInstance>>& /*vendingInstances*/,
    const std::shared_ptr<VendingInstance>& /*specialVendingInstance*/, Entity* /*vendingEntity*/,
    const Dids& pTaskCharacterDIDs, IndexHandler pTaskCharacterClicked) {
    // The vending instances, the special offer and the entity passed by the caller are not used.
    // What is for sale comes from the session and the vendor definition through Setup and
    // UpdateVendingInstanceSlots.
    bool instantiated = false;
    auto vendor = MakeOrReuseScreen<KXGUIVendorScreen>(kScreens + "VendorScreen",
                                                       CachePolicy::Optional, instantiated);
    if (!vendor) return nullptr;
    // Called before the branch, so a reused screen is switched to this vendor before its slots are
    // refreshed below.
    vendor->Setup(session, vendorDef);
    if (instantiated) {
        CloseWith(*vendor, backHandler, true);
        if (rushHandler) vendor->AttachActionToButton("skip_button", rushHandler);
    }
    RegisterBackKey(vendor.get(), backHandler);
    // The slots are refreshed on every opening, after Setup has named the vendor whose stock they
    // show.
    vendor->UpdateVendingInstanceSlots(session);
    vendor->CreateNonScrollUI(pTaskCharacterDIDs, pTaskCharacterClicked);
    KXGUIVendorScreen* raw = vendor.get();
    // Cleared before binding for the same reason as the crafting accept button: this code runs
    // again for a reused screen, and a leftover action would make a second purchase.
    vendor->ClearButtonActions("buy_button");
    vendor->AttachActionToButton("buy_button", [raw, vendorInstanceHandler] {
        // No selection buys nothing; a general slot never sells the special offer.
        VendingInstancePtr offer = raw->SelectedOffer();
        // The offer is looked up when the button is tapped, so a selection changed after opening
        // is respected. Both the offer and the handler must be present for a purchase to start.
        if (offer && vendorInstanceHandler) vendorInstanceHandler(offer);
    });
    UpdateGuiEventHandler(session, guiEventHandler);
    PushScreen(vendor.get());
    return vendor;
}

// --- Inventory and community event ---------------------------------------------------------

std::shared_ptr<KXGUIInventoryScreen> KXUIBuilder::MakeAndPushInventoryDialog(
    Session* session, EntityManager* /*entityMgr*/, SoundEffectManager* /*sfxMgr*/,
    Handler closeClickHandler, std::function<void(KXInventoryItem*)> buildingClickHandler,
    std::function<void(KXInventoryItem*)> inventoryClickHandler) {
    // As in the store, the component type is registered on every call and before the screen is
    // requested.
    KXGUIInventoryScreen::RegisterComponentType();
    bool instantiated = false;
    auto inventory = MakeOrReuseScreen<KXGUIInventoryScreen>(kScreens + "InventoryScreen",
                                                             CachePolicy::Optional, instantiated);
    if (!inventory) return nullptr;
    // A new screen gets its two slot listeners once: building slots go to buildingClickHandler and
    // movie slots to inventoryClickHandler. Either may be empty, in which case that kind of slot
    // gets no listener.
    if (instantiated) {
        CloseWith(*inventory, closeClickHandler, true);
        Listen(inventory->BuildingSlotClickedEvent, inventory.get(), buildingClickHandler);
        Listen(inventory->MovieSlotClickedEvent, inventory.get(), inventoryClickHandler);
        inventory->SetManagers(session);
        MakeActivityIndicator(inventory.get());
    } else {
        // A kept screen may outlive the session whose actions it was bound to.
        inventory->SetActive(true);
        ScreenRowSteps::Rewire(*inventory, "close", closeClickHandler);
        ScreenRowSteps::Rewire(*inventory, kBackground, closeClickHandler);
        // Both events are emptied before either handler is added again, so a tap on a slot reaches
        // only the handlers of this opening.
        inventory->BuildingSlotClickedEvent.ClearListeners();
        inventory->MovieSlotClickedEvent.ClearListeners();
        Listen(inventory->BuildingSlotClickedEvent, inventory.get(), buildingClickHandler);
        Listen(inventory->MovieSlotClickedEvent, inventory.get(), inventoryClickHandler);
        // The session has to be replaced before ViewCurrentTab below, so that the tab is drawn
        // with the current session.
        inventory->session = session;
    }
    RegisterBackKey(inventory.get(), closeClickHandler);
    inventory->ViewCurrentTab();
    PushScreen(inventory.get());
    return inventory;
}

// Opens the community event window and passes purchases on through BuyButtonClickedEvent. The
// handler receives the event, its server-side counterpart and the chosen reward.
std::shared_ptr<KXGUICommunityEventScreen> KXUIBuilder::MakeAndPushCommunityEventDialog(
    Session* session, Handler closeClickHandler,
    std::function<void(CommunityEvent*, std::shared_ptr<CirrantCommunityEvent>,
                       std::shared_ptr<CirrantCommunityEvent::Reward>)>
        purchaseHandler) {
    bool instantiated = false;
    auto event = MakeOrReuseScreen<KXGUICommunityEventScreen>(kScreens + "CommunityEventScreen",
                                                              CachePolicy::Optional, instantiated);
    if (!event) return nullptr;
    if (instantiated) {
        // The background is deliberately left unbound here, unlike in the other windows, so a tap
        // beside this dialog does not close it through this handler.
        CloseWith(*event, closeClickHandler, false);
        Listen(event->BuyButtonClickedEvent, event.get(), purchaseHandler);
        event->SetManagers(session);
        event->SetupButtons();
    } else {
        event->SetActive(true);
        // Only the purchase listener is replaced on reuse, and the old one goes first so that one
        // tap buys one reward.
        event->BuyButtonClickedEvent.ClearListeners();
        Listen(event->BuyButtonClickedEvent, event.get(), purchaseHandler);
    }
    RegisterBackKey(event.get(), closeClickHandler);
    // Runs on both paths, after the listeners are in place and before the window is pushed.
    event->ViewCurrentTab();
    PushScreen(event.get());
    return event;
}

// --- Credits and debug ---------------------------------------------------------------------

std::shared_ptr<KXGUICreditsScreen> KXUIBuilder::MakeAndPushCreditsUI(Session* session,
                                                                      Handler closeClickHandler) {
    // The credits take no data from the caller beyond the session and the close handler, so the
    // two paths differ mainly in when CreateUI runs.
    bool instantiated = false;
    auto credits = MakeOrReuseScreen<KXGUICreditsScreen>(kScreens + "CreditsScreen",
                                                         CachePolicy::Optional, instantiated);
    if (!credits) return nullptr;
    if (instantiated) {
        credits->Setup(session);
        CloseWith(*credits, closeClickHandler, true);
        KXGUICreditsScreen* raw = credits.get();
        // A new screen builds its content only once it reports ready. The listener holds a plain
        // pointer because the screen owns the event that stores it.
        credits->ReadyEvent.AddListener(Listener<void()>::Keyed(raw, [raw] { raw->CreateUI(); }));
    } else {
        // No ReadyEvent is awaited for a cached screen; its content is created again before the
        // push.
        credits->CreateUI();
    }
    RegisterBackKey(credits.get(), closeClickHandler);
    PushScreen(credits.get());
    return credits;
}

// Builds a new debug menu on each call and places it under the given parent. It is not pushed
// here, so the caller gets a nested element and not a new top screen.
std::shared_ptr<KXGUIDebugScreen> KXUIBuilder::MakeAndParentDebugUI(
    Session* session, KXGUIElement* parent, Handler closeClickHandler,
    Handler toggleFramerateCounter, Handler toggleFreeEditMode, Handler saveFreeEditProgress,
    Handler toggleHitBoxes, Handler toggleFootprints, Handler toggleExpansionBorders,
    Handler addMoney, Handler addJJ, Handler addSpecialCurrency, Handler addFoods,
    Handler toggleRMT, Handler deleteServerGame, Handler resetEventItems,
    Handler toggleFreeCameraMode, Handler completeAllQuests, Handler levelUp, Handler logDump,
    Handler unlockDecos, Handler addHourSimulation, Handler incrementDailyBonus, Handler fastFoward,
    Handler addOneLevel, Handler reset_device_id) {
    auto debug = InstantiateScreen<KXGUIDebugScreen>(kScreens + "DebugScreen");
    if (!debug) return nullptr;
    RegisterBackKey(debug.get(), closeClickHandler);
    ScreenRowSteps::PlaceUnder(*debug, parent);
    // The close handler is shared by the close button, the background and the back key. The table
    // that follows stores pointers to the handler parameters, which avoids copying each function;
    // those pointers are valid only during this call, so the loop passes the handler itself to the
    // button. Empty handlers leave their button without an action.
    CloseWith(*debug, closeClickHandler, true);
    // The debug buttons, in the order the menu lists them.
    // clang-format off
    const std::pair<const char*, const Handler*> buttons[] = {
        {"framerate_counter",                  &toggleFramerateCounter},
        {"free_edit_button",                   &toggleFreeEditMode},
        {"save_free_edit_button",              &saveFreeEditProgress},
        {"toggle_hit_boxes_button",            &toggleHitBoxes},
        {"toggle_footprints_button",           &toggleFootprints},
        {"toggle_expansion_borders_button",    &toggleExpansionBorders},
        {"add_money_button",                   &addMoney},
        {"add_JJ_button",                      &addJJ},
        {"add_special_currency_button",        &addSpecialCurrency},
        {"add_foods_button",                   &addFoods},
        {"toggle_rmt_button",                  &toggleRMT},
        {"delete_server_game_button",          &deleteServerGame},
        {"reset_community_event_items_button", &resetEventItems},
        {"toggle_free_camera",                 &toggleFreeCameraMode},
        {"complete_all_quests",                &completeAllQuests},
        {"level_up",                           &levelUp},
        {"log_dump",                           &logDump},
        {"unlock_decos",                       &unlockDecos},
        {"add_hour_sim_button",                &addHourSimulation},
        {"increment_daily_bonus",              &incrementDailyBonus},
        {"fast_forward",                       &fastFoward},
        {"add_level_button",                   &addOneLevel},
        {"reset_device_id",                    &reset_device_id},
    };
    // clang-format on
    for (const auto& [name, handler] : buttons)
        if (*handler) debug->AttachActionToButton(name, *handler);
    // Setup runs last, when the menu has its parent and its button actions.
    debug->Setup(session);
    return debug;
}

}  // namespace town
