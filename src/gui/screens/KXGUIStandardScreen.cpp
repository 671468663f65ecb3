/*
 * Drives the main HUD of a session: it binds the template's children by name, shows, hides and
 * pulses them, and feeds the goods widget. Awake fills the element pointers, Initialize then ties
 * the screen to a session and its game, and Update counts down the idle time, refreshes the goods
 * widget and takes pulse requests from the session. Visibility changes go mostly through
 * SetActiveIf, which accepts null, so elements found by Bound may be absent from the template.
 * What is shown depends on the session's mode, the active community event and flags such as
 * isUiOn, hidable and questsThinkTheyreOn.
 */
#include "gui/screens/KXGUIStandardScreen.h"

#include <exception>
#include <string>

#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/rewards/ItemDropKinds.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/ZNEvent.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "gui/toolkit/widgets/KXGUIPulseImage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "presentation/KXCamera.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

namespace {

constexpr float kPulsePeriod = 0.2f;
// Screen pixels between the marketplace button and the lowest goods row shown, before scaling.
constexpr float kWidgetBottomMargin = 60.0f;

template <class T>
T* Bound(const KXGUIStandardScreen& hud, std::string_view name) {
    return dynamic_cast<T*>(hud.FindChild(name).get());
}

// The pulse image of the name with its pulser at its current size; a template without it is
// invalid.
KXGUIPulseImage* BindPulser(const KXGUIStandardScreen& hud, std::string_view name,
                            float amplitude) {
    auto* image = Bound<KXGUIPulseImage>(hud, name);
    // Unlike the elements found by Bound alone, the pulse images are required: a missing one ends
    // Awake with an exception before the quest listener is added and created is set.
    if (image == nullptr)
        throw InvalidOperationException("The HUD template has no pulse image \"" +
                                        std::string(name) + "\"");
    image->InitializePulser(image->Size(), amplitude, kPulsePeriod);
    return image;
}

void SetActiveIf(KXGUIElement* element, bool active) {
    if (element != nullptr && element->IsActive() != active) element->SetActive(active);
}

void PulseOnce(KXGUIPulseImage* image) {
    if (image != nullptr && image->Pulser() != nullptr) image->Pulser()->PulseOneShot();
}

}  // namespace

void KXGUIStandardScreen::RegisterComponentType() {
    // The goods widget is a child of the HUD template, so its type has to be known before a HUD is
    // made from it.
    KXGUIInventoryHudWidget::RegisterComponentType();
    if (!platform::ComponentRegistry::Find("KXGUIStandardScreen"))
        platform::ComponentRegistry::Register<KXGUIStandardScreen>("KXGUIStandardScreen")
            .Inherit<KXGUIElement>()
            .Field("FoodDeliverySize", &KXGUIStandardScreen::FoodDeliverySize);
}

// --- A. Creation ----------------------------------------------------------------------------

void KXGUIStandardScreen::Awake() {
    KXGUIScreen::Awake();
    nativeElements.clear();
    // Holds the direct children present at this moment. Deactivate switches these off, so a child
    // attached to the HUD later is not covered by it.
    for (const platform::SceneObjectPtr& child : sceneObject()->children())
        nativeElements.push_back(child.get());

    questMarker = Bound<KXGUIElement>(*this, "quest_marker");
    questsOrigin = Bound<KXGUIElement>(*this, "quest");
    questCountIcon = Bound<KXGUIElement>(*this, "red_button");
    settingsHudIcon = Bound<KXGUIElement>(*this, "settings");
    settingsHudCountIcon = Bound<KXGUIElement>(*this, "red_counter");
    settingsHudCountLabel = Bound<KXGUILabel>(*this, "red_counter_label");
    editModeHudIcon = Bound<KXGUIElement>(*this, "edit");
    inventoryHudIcon = Bound<KXGUIElement>(*this, "inventory");
    marketplaceHudIcon = Bound<KXGUIElement>(*this, "marketplace");
    communityEventHudIcon = Bound<KXGUIElement>(*this, "community_event");
    wendleHudTitleIcon = Bound<KXGUIElement>(*this, "wendle_title_icon");
    wendleHudTitleLabel = Bound<KXGUIElement>(*this, "wendle_title_label");
    wendleHudTitleBg = Bound<KXGUIElement>(*this, "wendle_title_bg");
    wendleHudIcon = Bound<KXGUIElement>(*this, "wendle");
    happyfaceHud = Bound<KXGUIElement>(*this, "happyface");
    jjBarHud = Bound<KXGUIElement>(*this, "jj_bar");
    moneyBarHud = Bound<KXGUIElement>(*this, "money_bar");
    specialBarHud = Bound<KXGUIElement>(*this, "special_bar");
    questCountLabel = Bound<KXGUILabel>(*this, "quest_count");
    pathEditToggle = Bound<KXGUIAtlasButton>(*this, "editpath_toggle");
    // One element under two names: hiding happyfaceHud in DeactivateNonWendleUI hides xpBar, and
    // HideCurrencies does the same the other way round.
    xpBar = happyfaceHud;
    questScrollUp = Bound<KXGUIPulseButton>(*this, "quest_scroll_up");
    questScrollDown = Bound<KXGUIPulseButton>(*this, "quest_scroll_down");
    inventory = Bound<KXGUIInventoryHudWidget>(*this, "inventory_widget");

    // The children money_bar and jj_bar are bound a second time, now as pulse images; they are the
    // same objects as moneyBarHud and jjBarHud. The bars pulse with amplitude 1.5, the icons and
    // the star with 2.0.
    softCurrencyBar = BindPulser(*this, "money_bar", 1.5f);
    softCurrencyIcon = BindPulser(*this, "coin_icon", 2.0f);
    hardCurrencyBar = BindPulser(*this, "jj_bar", 1.5f);
    hardCurrencyIcon = BindPulser(*this, "jj_icon", 2.0f);
    xpBarStar = BindPulser(*this, "levelup_bar_star", 2.0f);

    QuestStatusEvent.AddListener(EventDispatcher<int32_t>::ListenerType::Keyed(
        this, [this](int32_t questDid) { ExamineQuest(questDid); }));
    created = true;
}

// --- B. Initialize --------------------------------------------------------------------------

void KXGUIStandardScreen::Initialize(Session* value) {
    session = value;
    Game* game = session ? session->TheGame().get() : nullptr;
    SetUpInventory(game);
    DeactivateQuestScrollButtons();
    ToggleQuestTracker(session, true, false);
    ReadyEvent.FireEvent();
    // True guarantees a game with an event manager, which is why game is used below without a
    // check.
    const bool show = ShouldCommunityShow();
    if (auto* image = dynamic_cast<KXGUIAtlasImage*>(communityEventHudIcon)) {
        std::shared_ptr<CommunityEvent> event =
            show ? game->communityEventManager->GetActiveEvent() : nullptr;
        image->SetTextureFromAtlas(event ? event->m_sEventButtonTexture : "_blank_.png");
    }
    ResetCommunityImage(show);
}

// The goods widget reads the game's crafting, vending and resource managers.
void KXGUIStandardScreen::SetUpInventory(Game* game) {
    // Noted even without a goods widget, so that FollowTheGame sees a match and does not come back
    // here for the same game.
    inventoryGame = game;
    if (inventory == nullptr) return;
    // The callback reads session when it runs, not when it is made. It captures this screen by
    // pointer, so the screen must live as long as the widget may call it.
    auto callback = [this](Quen::ZNEvent* evt, std::optional<int32_t> productId) {
        ChildInventoryGotEvent(evt, productId, session);
        if (session) session->AddAsyncResponse("ResetSimulationDrag", Value(true), false);
    };
    // A limit in screen y, counted up from the marketplace button: with the button at 700 and a
    // scale factor of 2 it is 700 - 120 = 580. Without the button the count starts from 0.
    const float threshold =
        (marketplaceHudIcon ? marketplaceHudIcon->GetScreenPosition().y : 0.0f) -
        kWidgetBottomMargin * GUIView::ResolutionScaleFactor();
    inventory->Setup(game, game ? game->craftManager.get() : nullptr,
                     game ? game->vendingManager.get() : nullptr,
                     game ? game->resourceManager.get() : nullptr,
                     session ? session->TheSoundEffectManager : nullptr, callback, threshold);
    inventory->CloseRows();
}

// The cached HUD outlives a game the session replaces (a resync, a friend visit's return):
// the goods widget is set up again for the current one, never left on the old one's managers.
void KXGUIStandardScreen::FollowTheGame() {
    Game* game = session ? session->TheGame().get() : nullptr;
    if (game != inventoryGame) SetUpInventory(game);
}

void KXGUIStandardScreen::RefreshFromCache() {
    FollowTheGame();
    ResetCommunityImage(ShouldCommunityShow());
    DeactivateQuestScrollButtons();
    DeactivateWendleUI();
}

void KXGUIStandardScreen::DisableInactiveElements() {
    if (!ShouldCommunityShow()) SetActiveIf(communityEventHudIcon, false);
}

void KXGUIStandardScreen::SetInventoryWidgetDraggingCallbacks(
    DragOutCallback startDragoutCallback, DragThroughHandler dragThroughHandler) {
    if (inventory == nullptr) return;
    inventory->StartDragOutCallback = std::move(startDragoutCallback);
    inventory->DragThroughCallback = std::move(dragThroughHandler);
}

// --- C. Per-frame update --------------------------------------------------------------------

void KXGUIStandardScreen::Update() {
    if (session == nullptr || !session->TheGame()) return;
    KXGUIScreen::Update();
    if (!didSetupTweeningParams) SetupTweeningParams();
    platform::Engine* engine = platform::Engine::Current();
    uiDuration -= engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
    // An expired countdown hides the HUD if that is allowed and it is still shown; otherwise the
    // value runs on below zero. EnableUI(true), EnableFullHiding(true) and ChildInventoryGotEvent
    // start it again.
    if (uiDuration < 0.0f && hidable && isUiOn) StartHide();
    Game& game = *session->TheGame();
    if (inventory != nullptr) inventory->OnUpdate(game.resourceManager.get());
    AdvanceGoodsFlights(*session);
    TakeDropPulses(*session);
    // The rest waits until the quest column is shown and at rest, so the goods widget follows the
    // marketplace flag below only from then on.
    if (!questsShown || !questMarkersDoneAnimating) return;
    UpdateQuestScrolling();
    if (!Session::InFriendsGame() && inventory != nullptr) {
        const bool wanted = !session->marketpalceActive;
        if (inventory->IsActive() != wanted) inventory->SetActive(wanted);
    }
}

void KXGUIStandardScreen::TakeDropPulses(Session& on) {
    if (dropKeys[0].empty())
        dropKeys = {ResourceDrop::MakeResourceKey(ResourceManager::XP),
                    ResourceDrop::MakeResourceKey(ResourceManager::SOFT_CURRENCY),
                    ResourceDrop::MakeResourceKey(ResourceManager::HARD_CURRENCY)};
    // Several drops arriving in one frame posted one value: one pulse.
    if (!on.CheckAsyncRequest(dropKeys[0]).IsNull()) XPBarStarAnimatedPulse();
    if (!on.CheckAsyncRequest(dropKeys[1]).IsNull()) SoftCurrencyBarAnimatedPulse();
    if (!on.CheckAsyncRequest(dropKeys[2]).IsNull()) HardCurrencyBarAnimatedPulse();
}

// --- G. Idle countdown and hiding control ---------------------------------------------------

void KXGUIStandardScreen::EnableUI(bool enable) {
    // A true call counts as a show request and restarts the full countdown, even when the HUD is
    // already shown. OnEnable comes through here too, so activating the scene object has the same
    // effect. A false call starts the hiding without asking hidable.
    if (enable) {
        ++showRequests;
        uiDuration = DISPLAY_UI_TIMEOUT;
        if (!isUiOn) {
            sceneObject()->SetActive(true);
            StartShow();
        }
    } else if (isUiOn) {
        StartHide();
    }
}

void KXGUIStandardScreen::EnableFullHiding(bool enabled) {
    // Leaving early keeps a repeated true from restarting the countdown.
    if (enabled == hidable) return;
    hidable = enabled;
    if (enabled) {
        uiDuration = DISPLAY_UI_TIMEOUT;
    } else if (!isUiOn) {
        sceneObject()->SetActive(true);
        StartShow();
    }
}

void KXGUIStandardScreen::SetUsedInSessionAction(bool value) {
    KXGUIScreen::SetUsedInSessionAction(value);
    // The base call comes first because UsedInSessionAction() is read right after it: a HUD in use
    // by a session action must not time out.
    EnableFullHiding(!UsedInSessionAction());
}

void KXGUIStandardScreen::ChildInventoryGotEvent(Quen::ZNEvent* evt,
                                                 std::optional<int32_t> productId, Session* on) {
    if (evt != nullptr && on != nullptr) {
        KXCamera* camera = on->TheCamera.get();
        // A touch works as a bracket: its begin stores a copy of the event and takes the camera's
        // input away, moves keep it away, and an event of another type clears the store and gives
        // the input back. A begin without such an end would leave the camera without input.
        if (evt->type == Quen::ZNEvent::TOUCH_BEGIN) {
            on->AddAsyncResponse(ORIGINAL_DRAG_EVENT,
                                 Value::FromObject(std::make_shared<Quen::ZNEvent>(*evt)), false);
            if (camera) camera->SetEnableUserInput(false);
        } else if (evt->type == Quen::ZNEvent::TOUCH_MOVE) {
            if (camera) camera->SetEnableUserInput(false);
        } else {
            on->CheckAsyncRequest(ORIGINAL_DRAG_EVENT);
            if (camera) camera->SetEnableUserInput(true, false, platform::Vector3());
        }
    }
    // Independent of the touch part: a product can be noted without an event, and the countdown
    // below restarts in either case.
    if (productId && on != nullptr)
        on->AddAsyncResponse(LAST_TOUCHED_PRODUCT, Value(*productId), false);
    uiDuration = DISPLAY_UI_TIMEOUT;
}

// --- I. Groups of elements ------------------------------------------------------------------

void KXGUIStandardScreen::SetVisibleNonEssentialElements(bool visible, bool alsoHideGrubWidget) {
    // Set before ShowHelpDeskNotification, which leaves the badge alone while the settings icon is
    // inactive.
    SetActiveIf(settingsHudIcon, visible);
    ShowHelpDeskNotification();
    for (KXGUIElement* element :
         {editModeHudIcon, static_cast<KXGUIElement*>(pathEditToggle), inventoryHudIcon,
          marketplaceHudIcon, questsOrigin, static_cast<KXGUIElement*>(questScrollUp),
          static_cast<KXGUIElement*>(questScrollDown)})
        SetActiveIf(element, visible);
    const bool friendTitle = visible && Session::InFriendsGame();
    for (KXGUIElement* element : {wendleHudTitleIcon, wendleHudTitleBg, wendleHudTitleLabel})
        SetActiveIf(element, friendTitle);
    SetActiveIf(wendleHudIcon, visible && !KXSettings::DisableFriendPark());
    Game* game = session ? session->TheGame().get() : nullptr;
    const bool activeEvent = game && game->communityEventManager &&
                             game->communityEventManager->GetActiveEvent() != nullptr;
    ResetCommunityImage(activeEvent && visible && ShouldCommunityShow());
    // With alsoHideGrubWidget false the goods widget keeps its state while the other elements go;
    // showing brings it back whatever was passed.
    if (!visible) {
        if (alsoHideGrubWidget) SetActiveIf(inventory, false);
        EnableQuestTracker(false, false);
    } else {
        SetActiveIf(inventory, true);
        // The flag keeps a tracker that is meant to be off from coming back with the other
        // elements.
        if (questsThinkTheyreOn) EnableQuestTracker(true, false);
    }
}

void KXGUIStandardScreen::HideAllElements() {
    SetVisibleNonEssentialElements(false, true);
    HideCurrencies();
}

void KXGUIStandardScreen::HideCurrencies() {
    for (KXGUIElement* element : {jjBarHud, moneyBarHud, specialBarHud, xpBar})
        SetActiveIf(element, false);
}

void KXGUIStandardScreen::ShowCurrencies() {
    for (KXGUIElement* element : {jjBarHud, moneyBarHud, xpBar}) SetActiveIf(element, true);
    // A special-currency bar parked under the main view (the game has no such currency) stays
    // away until the builder brings it back.
    if (specialBarHud && specialBarHud->sceneObject()->IsChildOf(sceneObject()))
        SetActiveIf(specialBarHud, true);
}

void KXGUIStandardScreen::HideElementsForEditMode(bool editMode) {
    // Changes the depth and keeps x and y, so the column returns to the same spot: z is 100 in
    // edit mode and 1 after it.
    auto toggleDepth = [this](float z) {
        if (questsOrigin == nullptr) return;
        platform::Transform* node = questsOrigin->tform();
        platform::Vector3 at = node->localPosition();
        node->SetLocalPosition({at.x, at.y, z});
    };
    if (editMode) {
        EnableQuestTracker(false);
        SetActiveIf(xpBar, false);
        SetActiveIf(inventory, false);
        toggleDepth(100.0f);
        if (questsOrigin) {
            questsOrigin->MuteButtons(true);
            questsOrigin->EnableButtons(false);
        }
        return;
    }
    // In a mode other than Playing the tracker is not switched back on, while xpBar and the goods
    // widget return regardless.
    if (InMode("Playing") && questsThinkTheyreOn) EnableQuestTracker(true);
    SetActiveIf(xpBar, true);
    SetActiveIf(inventory, true);
    toggleDepth(1.0f);
    if (questsOrigin) {
        questsOrigin->MuteButtons(false);
        questsOrigin->EnableButtons(true);
    }
}

bool KXGUIStandardScreen::ShowInventoryWidget() {
    if (inventory == nullptr) return false;
    // Done before the tabs open, so that they show the current game's goods and not those of a
    // replaced one.
    FollowTheGame();
    SetActiveIf(inventory, true);
    return inventory->ActivateAllTabs();
}

void KXGUIStandardScreen::CloseInventoryWidget() {
    if (inventory) inventory->CloseRows();
}

void KXGUIStandardScreen::TryPulseResourceError(int32_t resourceId) {
    if (inventory) inventory->TryPulseResourceError(resourceId);
}

// --- J. Community-event button --------------------------------------------------------------

bool KXGUIStandardScreen::ShouldCommunityShow() {
    Game* game = session ? session->TheGame().get() : nullptr;
    if (game == nullptr || !game->communityEventManager) return false;
    std::shared_ptr<CommunityEvent> event = game->communityEventManager->GetActiveEvent();
    if (!event) return false;
    // A negative id means no prerequisite. With 12, quest 12 must be completed, and a missing
    // quest manager counts as not completed. The cast to unsigned sees no negative value, as the
    // first test has sorted those out.
    if (event->m_nQuestPrereqID >= 0 &&
        !(game->questManager &&
          game->questManager->IsQuestCompleted(static_cast<uint32_t>(event->m_nQuestPrereqID))))
        return false;
    if (event->m_bHideUI) return false;
    // Because the mode counts here, the answer changes with the session's state and has to be
    // asked again after a mode change.
    return !InMode("CommunityEvent") && !InMode("Shopping");
}

void KXGUIStandardScreen::ResetCommunityImage(bool reset) {
    auto* image = dynamic_cast<KXGUIAtlasImage*>(communityEventHudIcon);
    // The true path leaves the decision to the caller: it does not ask ShouldCommunityShow, and
    // without an active event it activates the icon with the picture it already has. An element
    // that is no atlas image is left alone there but still hidden on the false path.
    if (reset) {
        if (image == nullptr) return;
        Game* game = session ? session->TheGame().get() : nullptr;
        std::shared_ptr<CommunityEvent> event = game && game->communityEventManager
                                                    ? game->communityEventManager->GetActiveEvent()
                                                    : nullptr;
        if (event) image->SetTextureFromAtlas(event->m_sEventButtonTexture);
        SetActiveIf(communityEventHudIcon, true);
        return;
    }
    if (image) image->SetTextureFromAtlas("_blank_.png");
    SetActiveIf(communityEventHudIcon, false);
}

// --- K. Friend town -------------------------------------------------------------------------

void KXGUIStandardScreen::SetWendleHudIconVisible() {
    Game* game = session ? session->TheGame().get() : nullptr;
    if (game == nullptr || !game->questManager) return;
    if (wendleHudIcon == nullptr) {
        MVUtils::ErrorLog(Value("Wendle Button Does Not Yet Exist"));
        return;
    }
    // A failing quest lookup is logged and does not leave this method; the button then keeps its
    // state, because SetActiveIf comes after the lookups.
    try {
        bool visible = false;
        if ((InMode("Playing") || InMode("DragFeeding")) && !KXSettings::DisableFriendPark())
            visible = game->questManager->IsQuestActive(kFriendTownQuest) ||
                      game->questManager->IsQuestCompleted(kFriendTownQuest);
        SetActiveIf(wendleHudIcon, visible);
    } catch (const Exception& ex) {
        MVUtils::ErrorLog(
            Value("SetWendleHudIconVisible: " + ex.Message() + "\n" + ex.StackTrace()));
    } catch (const std::exception& ex) {
        MVUtils::ErrorLog(Value(std::string("SetWendleHudIconVisible: ") + ex.what() + "\n"));
    }
}

void KXGUIStandardScreen::DeactivateWendleUI() {
    for (KXGUIElement* element : {wendleHudTitleBg, wendleHudTitleIcon, wendleHudTitleLabel})
        SetActiveIf(element, false);
    SetWendleHudIconVisible();
}

// The settings icon, the path toggle and the scroll buttons are not in these lists and are left as
// they are.
void KXGUIStandardScreen::DeactivateNonWendleUI() {
    for (KXGUIElement* element : {jjBarHud, moneyBarHud, specialBarHud})
        SetActiveIf(element, false);
    ResetCommunityImage(false);
    for (KXGUIElement* element :
         {inventoryHudIcon, editModeHudIcon, marketplaceHudIcon, questMarker, happyfaceHud,
          static_cast<KXGUIElement*>(inventory), questsOrigin})
        SetActiveIf(element, false);
}

// --- L. Badges and pulses -------------------------------------------------------------------

void KXGUIStandardScreen::ShowHelpDeskNotification() {
    // While the settings icon is hidden the badge is not updated; SetVisibleNonEssentialElements
    // calls this again when it brings the icon back.
    if (settingsHudCountIcon == nullptr || settingsHudIcon == nullptr ||
        !settingsHudIcon->IsActive())
        return;
    SetActiveIf(settingsHudCountIcon, helpDeskNotificationCount > 0);
    if (settingsHudCountLabel)
        settingsHudCountLabel->SetText(std::to_string(helpDeskNotificationCount));
}

void KXGUIStandardScreen::XPBarStarAnimatedPulse() { PulseOnce(xpBarStar); }

void KXGUIStandardScreen::SoftCurrencyBarAnimatedPulse() {
    PulseOnce(softCurrencyBar);
    PulseOnce(softCurrencyIcon);
}

void KXGUIStandardScreen::HardCurrencyBarAnimatedPulse() {
    PulseOnce(hardCurrencyBar);
    PulseOnce(hardCurrencyIcon);
}

// --- M. Close, Deactivate and the activation hooks ------------------------------------------

void KXGUIStandardScreen::Close() {
    // The qualified name calls the base version; a plain Close() would enter this override again.
    postHideCallback = [this] { KXGUIScreen::Close(); };
    hidable = true;
    // A shown HUD goes off at once here, without the StartHide that Deactivate uses. The flag
    // isUiOn is cleared by hand so that a later EnableUI(true) shows the HUD again.
    if (isUiOn) {
        if (inventory) inventory->CloseRows();
        sceneObject()->SetActiveRecursively(false);
        isUiOn = false;
    }
    KXGUIScreen::Close();
}

void KXGUIStandardScreen::Deactivate() {
    hidable = true;
    if (isUiOn) {
        // Hiding starts only when the object is active in the hierarchy; under an inactive parent
        // this branch does nothing and leaves isUiOn as it is.
        if (sceneObject()->activeInHierarchy()) StartHide();
    } else {
        // Already hidden: the direct children noted by Awake go off one by one, except upperleft,
        // whose own state is kept.
        for (platform::SceneObject* element : nativeElements)
            if (element->name() != "upperleft") element->SetActive(false);
    }
    QuestMarkerRenderers(false);
}

void KXGUIStandardScreen::OnEnable() {
    EnableUI(true);
    KXGUIScreen::OnEnable();
}

void KXGUIStandardScreen::OnDisable() {
    // The column's routine stops with the HUD: the column snaps to where it was heading.
    if (!questMarkersDoneAnimating) SettleQuestColumn();
    KXGUIScreen::OnDisable();
}

// Compares the current state with the registered one by their ToString texts, not by address. An
// unregistered name or a row without a state gives false, so a misspelt mode raises no error and
// simply does not match.
bool KXGUIStandardScreen::InMode(const char* name) const {
    if (session == nullptr) return false;
    const Session::RegisteredState* row = Session::FindState(name);
    return row != nullptr && row->state != nullptr &&
           std::string_view(session->TheState()->ToString()) == row->state->ToString();
}

}  // namespace town
