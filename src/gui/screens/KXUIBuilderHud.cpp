// The HUD family of the screen builder: the main HUD's forms, the accept overlay and the
// tracking of the currencies both show.
#include <exception>
#include <memory>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/accounts/CirrantUser.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "content/Resource.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAcceptUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "quests/QuestManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"

namespace town {

namespace {

// Serves both as the key in the screen cache and as the path the HUD is instantiated from.
const char* const kStandardUI = "Prefabs/GUI/Screens/StandardUI";
const char* const kAcceptUI = "Prefabs/GUI/Screens/AcceptUI";
// Names the child element and is also its key in dynamicLabels. The currency and level labels are
// keyed by resource id instead, so the per-frame amount loop does not touch this one.
const char* const kAmountXpLabel = "amount_xp_label";
// The debug label's template size, kept on the HUD so each push scales from it.
const char* const kDebugLabelSize = "DebugLabelTemplateSize";
// Local y the quest column moves by per scroll tap.
constexpr float kQuestScrollStep = 0.7f;
// Applied to the debug label once a revision is read. A 200 by 50 template becomes 180 by 45, and
// 216 by 54 when the backend factor is applied as well.
constexpr float kRevisionScale = 0.9f;
constexpr float kBackendScale = 1.2f;

// The nine buttons whose handlers change with the mode.
const char* const kModeButtons[] = {
    "marketplace",       "inventory",       "settings",        "edit",  "quest_scroll_up",
    "quest_scroll_down", "editpath_toggle", "community_event", "wendle"};
// Shown in the edit form and hidden in the play form, together with the numbered edit bars.
const char* const kEditImages[] = {"edit_mode_fish_person", "edit_mode_text",
                                   "edit_mode_fence_post", "edit_mode_placard"};

// Gives null both when the name is missing and when the element is of another type. The result is
// a raw pointer, and the temporary shared pointer ends with this statement, so the element must
// stay owned by the screen's tree while it is used.
template <class T>
T* Child(const KXGUIElement& screen, std::string_view name) {
    return dynamic_cast<T*>(screen.FindChild(name).get());
}

// An empty handler attaches nothing. Callers clear the button first, so passing no handler leaves
// the button without an action instead of with the previous mode's.
void Attach(KXGUIElement& screen, std::string_view button,
            const KXUIBuilder::ClickHandler& action) {
    if (action) screen.AttachActionToButton(button, action);
}

void ShowElement(KXGUIElement* element, bool shown) {
    if (element) element->SetVisible(shown);
}

// Handles the two atlas widget types; null or an element of another type is left alone, so callers
// can pass a lookup result unchecked.
void SetFrame(KXGUIElement* element, const std::string& frame) {
    if (auto* button = dynamic_cast<KXGUIAtlasButton*>(element))
        button->SetTextureFromAtlas(frame);
    else if (auto* image = dynamic_cast<KXGUIAtlasImage*>(element))
        image->SetTextureFromAtlas(frame);
}

// Shifts relative to the current place, so repeated calls add up. The colliders are refreshed
// afterwards so that the touch areas follow the visible elements.
void MoveLocalY(KXGUIElement* element, float dy) {
    if (element == nullptr) return;
    platform::Transform* node = element->tform();
    platform::Vector3 at = node->localPosition();
    node->SetLocalPosition({at.x, at.y + dy, at.z});
    element->UpdateColliderTransforms();
}

void Log(const std::string& text) { CirrantDebug::Log(text); }

// The play or edit form of the HUD (the path form sets its frame afterwards).
void ApplyEditForm(KXGUIStandardScreen& hud, bool editing) {
    // Switches every part in both directions, because the same cached HUD serves play and edit:
    // whatever one form shows, the other has to hide again.
    auto* edit = Child<KXGUIElement>(hud, "edit");
    SetFrame(edit, editing ? "EditModeIcon_On.png" : "EditModeIcon_Off.png");
    for (const char* name : kEditImages) ShowElement(Child<KXGUIElement>(hud, name), editing);
    auto* toggle = Child<KXGUIElement>(hud, "editpath_toggle");
    ShowElement(toggle, editing);
    // The bars are numbered from 1, so the first name is edit_mode_bar_1 and the last ends in
    // MAX_EDIT_MODE_BARS. A number the template lacks is skipped.
    for (int32_t bar = 1; bar <= KXUIBuilder::MAX_EDIT_MODE_BARS; ++bar)
        ShowElement(Child<KXGUIElement>(hud, "edit_mode_bar_" + std::to_string(bar)), editing);
    // Visibility and button input are switched separately, so a hidden toggle takes no taps
    // either.
    if (toggle) toggle->EnableButtons(editing);
    if (editing) SetFrame(toggle, "EditToggle_Building.png");
    hud.HideElementsForEditMode(editing);
    // The shop and the settings cannot be tapped while editing. This relies on running after the
    // general EnableButtons(true) of the push, which would otherwise turn them on again.
    for (const char* name : {"marketplace", "settings"})
        if (auto* button = Child<KXGUIElement>(hud, name)) button->EnableButtons(!editing);
    if (auto* wendle = Child<KXGUIElement>(hud, "wendle")) {
        wendle->SetActive(false);
        Log(editing ? "Edito mode on diabling wendle" : "Edito mode off diabling wendle");
    }
}

// The debug line under the HUD: who, which build, which server and, with a backend, when.
void ShowDebugLine(KXGUIStandardScreen& hud) {
    // Builds the line in three steps: the template size, the revision text read from a file once,
    // and the server time. Failures in the last two are caught, so a debug aid cannot stop the HUD
    // from being pushed.
    auto* label = Child<KXGUILabel>(hud, "debug_info");
    if (label == nullptr) return;
    if (!KXSettings::ShowDebug()) {
        label->SetVisible(false);
        return;
    }
    // Runs on the first debug push of this HUD, before the label is resized. Later pushes find the
    // stored pair and do not mistake an already scaled size for the template's.
    if (hud.dynamicProperties.find(kDebugLabelSize) == hud.dynamicProperties.end()) {
        const platform::Vector2 size = label->Size();
        ListPtr pair = List::Create();
        pair->Add(Value(static_cast<double>(size.x)));
        pair->Add(Value(static_cast<double>(size.y)));
        hud.dynamicProperties[kDebugLabelSize] = Value(pair);
    }
    const ListPtr templateSize = hud.dynamicProperties[kDebugLabelSize].AsList();
    platform::Vector2 size(static_cast<float>(templateSize->Get(0).AsDouble()),
                           static_cast<float>(templateSize->Get(1).AsDouble()));
    bool revisionRead = false;
    // The optional separates not yet read from read. Once it holds a value, even an empty one, the
    // file is not opened again.
    if (!KXUIBuilder::game_revision) {
        try {
            if (auto stream = ResourceUtils::GetFileStream("git_revision", std::nullopt, "bytes")) {
                std::string revision = " Commit: ";
                std::vector<uint8_t> bytes;
                stream->ReadBytes(stream->FileLength(), bytes);
                for (uint8_t byte : bytes) revision += static_cast<char>(byte);
                KXUIBuilder::game_revision = revision + "\n";
            }
            revisionRead = true;
        } catch (const std::exception&) {
            // The empty text marks a failed read, so later pushes neither retry the file nor apply
            // the revision's scale.
            KXUIBuilder::game_revision = "";
        }
    } else if (!KXUIBuilder::game_revision->empty()) {
        revisionRead = true;
    }
    // The factors apply to the template's size, so pushing again does not shrink or grow it.
    if (revisionRead) size = size * kRevisionScale;
    std::string timeText;
    try {
        if (Cirrant::IsInitialized()) {
            size = size * kBackendScale;
            timeText = " " + CirrantTime::ServerAdjustedDateTime().ToString();
        }
    } catch (const Exception& ex) {
        Log("Timestamp Threw Error: " + ex.Message());
        KXUIBuilder::game_revision = "";
    }
    label->SetSize(size);
    std::string userTag;
    // The tag stays empty without a backend or a signed-in player object, and the line is still
    // shown.
    if (const auto& backend = CirrantInternal::instance(); backend && backend->Player())
        userTag = backend->Player()->UserTag();
    // With tag T1, version 1.2 and revision f00 this reads "ID: T1 Ver: 1.2 Commit: f00", then a
    // line break from the revision text, then the server URL, a space and the time. Absent parts
    // add nothing.
    label->SetText("ID: " + userTag + " Ver: " + KXSettings::BundleVersion() +
                   KXUIBuilder::game_revision.value_or("") + KXSettings::SERVER_URL().value_or("") +
                   timeText);
    label->SetVisible(true);
}

}  // namespace

// Finds or makes the one cached HUD, then rewires it for the requested mode: session, tracking,
// button handlers, push, and finally the play or edit look. Returns null when there is no KXGUI or
// the HUD could not be made.
std::shared_ptr<KXGUIStandardScreen> KXUIBuilder::MakeAndPushStandardUI(
    Session* session, bool allowHiding, GuiEventHandler guiEventHandler,
    ClickHandler shopClickHandler, ClickHandler inventoryClickHandler, ClickHandler optionsHandler,
    ClickHandler editClickHandler, ClickHandler pavingClickHandler,
    DragOutHandler startDragOutHandler, DragThroughHandler dragThroughHandler,
    ClickHandler openIAPTabHandlerSoft, ClickHandler openIAPTabHandlerHard,
    ClickHandler communityEventClickHandler, ClickHandler wendleClickHandler, bool editing) {
    (void)openIAPTabHandlerSoft;
    (void)openIAPTabHandlerHard;
    if (!KXGUI::GetInstance()) return nullptr;
    Log("MakeAndPushStandardUI - running");
    // Set by CacheScreen when the factory below ran. It separates the one-time setup from the
    // refresh of a reused HUD.
    bool instantiated = false;
    std::shared_ptr<KXGUIScreen> screen = CacheScreen(
        kStandardUI,
        []() -> std::shared_ptr<KXGUIScreen> {
            auto made = InstantiateScreen<KXGUIStandardScreen>(kStandardUI);
            // A HUD whose creation failed (its error names the missing element) is not kept.
            if (made && !made->Created()) {
                // Returning null alone would leave the half-made scene object in the scene, so it
                // is destroyed first.
                platform::SceneObject::Destroy(made->sceneObject());
                return nullptr;
            }
            return made;
        },
        instantiated);
    auto hud = std::dynamic_pointer_cast<KXGUIStandardScreen>(screen);
    if (!hud) return nullptr;
    // Set on each call, as a cached HUD may still carry the session of an earlier push.
    hud->session = session;
    if (instantiated) {
        hud->Initialize(session);
        AddTrackingForResources(*hud, session);
        // A raw pointer is captured because the HUD holds its own button actions: a shared pointer
        // inside them would keep the HUD alive through itself.
        KXGUIStandardScreen* self = hud.get();
        // The quest button is not among the mode buttons cleared below, so its action is attached
        // once, when the HUD is made.
        hud->AttachActionToButton(
            "quest", [self, session] { self->ToggleQuestTracker(session, false, true); });
    } else {
        hud->RefreshFromCache();
    }
    // Runs on reuse too, since quests started or finished after the last push can change whether
    // the special currency is shown.
    UpdateTrackingForSpecialResource(*hud, session);
    hud->EnableFullHiding(allowHiding);
    UpdateGuiEventHandler(session, std::move(guiEventHandler));
    if (auto* happy = Child<KXGUILabel>(*hud, "happy_label"))
        happy->SetText(Language::Get("!!HAPPINESS"));

    // Clearing comes before attaching, otherwise handlers of the previous mode would stay on the
    // buttons. A null argument then means a button without an action: the edit HUD passes no shop
    // handler, so marketplace does nothing there.
    for (const char* name : kModeButtons) hud->ClearButtonActions(name);
    Attach(*hud, "marketplace", shopClickHandler);
    Attach(*hud, "inventory", inventoryClickHandler);
    Attach(*hud, "settings", optionsHandler);
    Attach(*hud, "edit", editClickHandler);
    Attach(*hud, "editpath_toggle", pavingClickHandler);
    KXGUIStandardScreen* self = hud.get();
    // Up lowers the quest column by 0.7 and down raises it by the same step, so three taps one way
    // and three back return it to its place. No limit is applied here.
    hud->AttachActionToButton("quest_scroll_up",
                              [self] { MoveLocalY(self->questMarker, -kQuestScrollStep); });
    hud->AttachActionToButton("quest_scroll_down",
                              [self] { MoveLocalY(self->questMarker, kQuestScrollStep); });
    // Attached even when the caller gave no handler, so that a tap is still logged. Logging needs
    // a game; the handler runs with or without one.
    hud->AttachActionToButton("community_event", [session, communityEventClickHandler] {
        if (session && session->TheGame())
            AnalyticsWrapper::LogEventButtonClick(*session->TheGame());
        if (communityEventClickHandler) communityEventClickHandler();
    });
    // A template without this button is logged and the push goes on.
    if (hud->FindChild("wendle"))
        Attach(*hud, "wendle", wendleClickHandler);
    else
        MVUtils::ErrorLog(Value("Wendle button is null"));

    hud->SetInventoryWidgetDraggingCallbacks(std::move(startDragOutHandler),
                                             std::move(dragThroughHandler));
    PushScreen(hud.get());
    // Must come before the edit form is applied: that form turns the marketplace and settings
    // buttons off, and enabling everything afterwards would undo it.
    hud->EnableButtons(true);
    ApplyEditForm(*hud, editing);
    ShowDebugLine(*hud);
    // Posted after the handlers and the form are in place, so whoever receives the HUD gets it
    // wired for this mode.
    if (session)
        session->AddAsyncResponse(
            "standardUI", Value::FromObject(std::static_pointer_cast<KXGUIScreen>(hud)), false);
    UpdateQuestCounter(*hud, session);
    // Comes last, when the steps above have settled which elements are active.
    hud->DisableInactiveElements();
    return hud;
}

// The edit HUD with three differences: full hiding is off, the path toggle carries acceptHandler
// in the paving slot, and the toggle shows the path frame. Shop, settings and dragging get no
// handlers.
std::shared_ptr<KXGUIStandardScreen> KXUIBuilder::MakeAndPushPavingUI(
    Session* session, GuiEventHandler guiEventHandler, ClickHandler acceptHandler,
    ClickHandler editHandler, ClickHandler inventoryHandler) {
    std::shared_ptr<KXGUIStandardScreen> hud = MakeAndPushStandardUI(
        session, false, std::move(guiEventHandler), nullptr, std::move(inventoryHandler), nullptr,
        std::move(editHandler), std::move(acceptHandler), nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, true);
    if (!hud) return nullptr;
    if (auto* community = Child<KXGUIElement>(*hud, "community_event")) community->SetActive(false);
    // The shared push has just set this toggle to the building frame, so the path frame has to be
    // set after it.
    SetFrame(Child<KXGUIElement>(*hud, "editpath_toggle"), "EditToggle_Path.png");
    return hud;
}

// Makes or reuses the accept overlay. It shares the currency tracking with the HUD but has a
// single button to rewire.
std::shared_ptr<KXGUIAcceptUI> KXUIBuilder::MakeAndPushAcceptUI(
    Session* session, GuiEventHandler guiEventHandler, ClickHandler acceptButtonClickHandler) {
    if (!KXGUI::GetInstance()) return nullptr;
    bool instantiated = false;
    auto screen = MakeOrReuseScreen<KXGUIAcceptUI>(kAcceptUI, CachePolicy::Optional, instantiated);
    if (!screen) return nullptr;
    // Tracking is set up once for each instance; a reused overlay keeps its labels, meters and
    // update listener.
    if (instantiated) AddTrackingForResources(*screen, session);
    UpdateTrackingForSpecialResource(*screen, session);
    screen->session = session;
    // Drops the handler of the previous use, so one tap does not also run an earlier accept
    // action.
    screen->ClearButtonActions("accept");
    Attach(*screen, "accept", acceptButtonClickHandler);
    UpdateGuiEventHandler(session, std::move(guiEventHandler));
    screen->SetActive(true);
    // A reused overlay may return with its button spent by the last tap, so it is made usable
    // again before the push.
    if (auto* accept = Child<KXGUIButton>(*screen, "accept")) screen->ReactivateButton(accept);
    PushScreen(screen.get());
    return screen;
}

// --- Resource tracking ----------------------------------------------------------------------

void KXUIBuilder::AddTrackingForResources(KXGUIScreen& screen, Session* session) {
    // Records on the screen what the per-frame update has to refresh: resource ids in lists, and
    // the widgets in maps keyed by the same ids as text.
    screen.session = session;
    // The empty list must exist before the AddTrackingForResource calls below, which read it and
    // add their ids to it.
    screen.dynamicProperties[KXUIBuilder::TRACKING_RESOURCE_AMOUNTS] = Value(List::Create());
    // Clearing first leaves exactly one update listener, even if tracking is set up again for the
    // same screen.
    screen.UpdateCallback.ClearListeners();
    screen.UpdateCallback.AddListener(EventDispatcher<KXGUIScreen*, Session*>::ListenerType::Keyed(
        &screen, [](KXGUIScreen* s, Session* on) { UpdateStandardUI(s, on); }));
    AddTrackingForResource(screen, "money_label", ResourceManager::SOFT_CURRENCY);
    AddTrackingForResource(screen, "premium_label", ResourceManager::HARD_CURRENCY);
    AddTrackingForResource(screen, "level_label", ResourceManager::LEVEL);
    ListPtr percentages = List::Create();
    const std::string xp = std::to_string(ResourceManager::XP);
    if (auto* meter = Child<KXGUIProgressMeter>(screen, "xp_meter")) {
        // The same id text goes into the meter map and into the percentage list. The update walks
        // the list and looks the meter up in the map, so an entry in just one of them would have
        // no effect.
        screen.dynamicMeters[xp] = meter;
        percentages->Add(Value(xp));
    }
    screen.dynamicProperties[KXUIBuilder::TRACKING_RESOURCE_PERCENTAGES] = Value(percentages);
    if (auto* label = Child<KXGUILabel>(screen, kAmountXpLabel))
        screen.dynamicLabels[kAmountXpLabel] = label;
}

// Ties a label to a resource id. A screen without that label is left unchanged, so templates may
// omit some of the currencies.
void KXUIBuilder::AddTrackingForResource(KXGUIScreen& screen, const std::string& labelKey,
                                         int32_t resourceId) {
    auto* label = Child<KXGUILabel>(screen, labelKey);
    if (label == nullptr) return;
    const std::string id = std::to_string(resourceId);
    screen.dynamicLabels[id] = label;
    const ListPtr amounts =
        screen.dynamicProperties[KXUIBuilder::TRACKING_RESOURCE_AMOUNTS].AsList();
    // The special currency is registered again on each refresh while it is shown. Without this
    // check its id would pile up in the list and its label would be set several times a frame.
    bool listed = false;
    for (size_t i = 0; amounts && i < amounts->Count(); ++i)
        listed = listed || amounts->Get(i).AsString() == id;
    if (amounts && !listed) amounts->Add(Value(id));
    // A placeholder: the label shows the bare id until the next update writes the amount over it.
    label->SetText(id);
}

// Runs as the screen's update callback. It refreshes amounts, then progress meters, then the XP
// text, and for the HUD the quest counter. With no session, game or resource manager the screen
// keeps what it last showed.
void KXUIBuilder::UpdateStandardUI(KXGUIScreen* screen, Session* session) {
    if (screen == nullptr || session == nullptr || !session->TheGame()) return;
    Game& game = *session->TheGame();
    if (!game.resourceManager) return;
    const ResourceManager& resources = *game.resourceManager;
    // The keys made once: a lookup by the text would make a string each frame.
    static const std::string amountsKey = KXUIBuilder::TRACKING_RESOURCE_AMOUNTS;
    static const std::string percentagesKey = KXUIBuilder::TRACKING_RESOURCE_PERCENTAGES;
    auto amounts = screen->dynamicProperties.find(amountsKey);
    if (amounts != screen->dynamicProperties.end() && amounts->second.AsList()) {
        const List& ids = *amounts->second.AsList();
        for (size_t i = 0; i < ids.Count(); ++i) {
            const std::string& id = ids.Get(i).AsString();
            auto label = screen->dynamicLabels.find(id);
            // An id without a label is skipped, so the list may name more than the screen shows.
            if (label == screen->dynamicLabels.end()) continue;
            // Amounts fit the short-string buffer: no allocation per frame.
            label->second->SetText(GetResourcePrefix(0) +
                                   std::to_string(resources.Query(std::stoi(id))));
        }
    }
    auto percentages = screen->dynamicProperties.find(percentagesKey);
    if (percentages != screen->dynamicProperties.end() && percentages->second.AsList() &&
        game.resourceCalculatorManager) {
        const List& ids = *percentages->second.AsList();
        for (size_t i = 0; i < ids.Count(); ++i) {
            const std::string& id = ids.Get(i).AsString();
            auto meter = screen->dynamicMeters.find(id);
            if (meter == screen->dynamicMeters.end()) continue;
            // The calculator gives percent while the meter takes a fraction, so 45 becomes 0.45. A
            // resource without a calculator leaves its meter as it is.
            if (auto calculator =
                    game.resourceCalculatorManager->GetResourceCalculator(std::stoi(id))) {
                // An unchanged meter is left alone: setting it rebuilds its fill.
                const float progress = resources.QueryProgressPercentage(*calculator) / 100.0f;
                if (meter->second->Progress() != progress) meter->second->Progress(progress);
            }
        }
    }
    static const std::string xpLabelKey = kAmountXpLabel;
    if (auto xpLabel = screen->dynamicLabels.find(xpLabelKey);
        xpLabel != screen->dynamicLabels.end() && game.levelingManager) {
        static const std::string shownKey = KXUIBuilder::SHOWN_PROGRESS;
        // A reference into the screen's properties, so assigning to it below stores the new
        // record. Each screen therefore remembers its own last shown progress.
        Value& held = screen->dynamicProperties[shownKey];
        std::shared_ptr<ShownProgress> shown = held.AsObject<ShownProgress>();
        if (!shown) {
            shown = std::make_shared<ShownProgress>();
            held = Value::FromObject(shown);
        }
        // What the XP text depends on. At level 4 with 120 XP on two frames running the label is
        // left alone; a gain of 5 makes it 125 and the fraction is written anew.
        const ShownProgress now{game.levelingManager.get(), resources.Query(ResourceManager::LEVEL),
                                resources.Query(ResourceManager::XP)};
        // The manager's address is compared too, so a different leveling manager refreshes the
        // text even when level and XP happen to match.
        if (now.calculator != shown->calculator || now.level != shown->level ||
            now.xp != shown->xp) {
            xpLabel->second->SetText(resources.QueryProgressFraction(*game.levelingManager));
            *shown = now;
        }
    }
    // The cast keeps the quest counter to the HUD; another tracked screen stops here.
    if (auto* hud = dynamic_cast<KXGUIStandardScreen*>(screen)) UpdateQuestCounter(*hud, session);
}

void KXUIBuilder::UpdateQuestCounter(KXGUIStandardScreen& screen, Session* session) {
    (void)session;
    // The text is written first and a zero count hidden afterwards, so the counter reappears by
    // the same path once there are quests again.
    if (KXGUILabel* label = screen.QuestCountLabel())
        label->SetText(std::to_string(screen.GetQuestButtonCount()));
    screen.HideZeroQuestCount();
}

// Created on first use and kept in the screen's properties, so each screen has its own places. The
// reference stays good as long as that property is not replaced.
KXUIBuilder::SpecialBarPlaces& KXUIBuilder::PlacesOf(KXGUIScreen& screen) {
    Value& held = screen.dynamicProperties[SPECIAL_BAR_PLACES];
    std::shared_ptr<SpecialBarPlaces> places = held.AsObject<SpecialBarPlaces>();
    if (!places) {
        places = std::make_shared<SpecialBarPlaces>();
        held = Value::FromObject(places);
    }
    return *places;
}

// Shows or parks the special currency bar, depending on a quest. Showing brings the bar back,
// tracks its label and returns the goods widget to its start; parking hides the bar, detaches it
// and raises the widget.
void KXUIBuilder::UpdateTrackingForSpecialResource(KXGUIScreen& screen, Session* session) {
    SpecialBarPlaces& places = PlacesOf(screen);
    platform::Vector3& invWidgetStartPos = places.invWidgetStartPos;
    platform::Transform*& specialBarParent = places.specialBarParent;
    const platform::Vector3& specialBarStartPosition = places.specialBarStartPosition;
    auto* widget = Child<KXGUIElement>(screen, "inventory_widget");
    const platform::Vector3 unseen(-999999.0f, -999999.0f, -999999.0f);
    // The far-off vector marks a position not yet recorded. Recording once matters: on a later
    // call the widget may stand at its raised place, and taking that as the start would lift it
    // further each time.
    if (widget && invWidgetStartPos == unseen) invWidgetStartPos = widget->tform()->localPosition();
    auto* bar = Child<KXGUIElement>(screen, "special_bar");
    // Parent and position are noted while the bar is still in the HUD; once it is parked, neither
    // could be read from the tree.
    if (specialBarParent == nullptr && bar != nullptr) {
        specialBarParent = bar->tform()->parent();
        places.specialBarStartPosition = bar->tform()->localPosition();
    }
    Game* game = session ? session->TheGame().get() : nullptr;
    bool wanted = false;
    if (ResourceManager::SPECIAL_CURRENCY >= 0 && game && game->resourceManager) {
        const ResourceTable& table = game->resourceManager->Resources();
        auto found = table.find(ResourceManager::SPECIAL_CURRENCY);
        // A resource missing from the table gets -1, the same as one without a quest condition.
        const int32_t trigger = found != table.end() && found->second
                                    ? found->second->CurrencyDisplayQuestTrigger()
                                    : -1;
        const auto quest = static_cast<uint32_t>(trigger);
        // A negative trigger shows the bar without asking about quests, so the converted value is
        // not used then. A trigger of 12 needs quest 12 active or completed, and without a quest
        // manager the bar is not wanted.
        wanted =
            trigger < 0 || (game->questManager && (game->questManager->IsQuestActive(quest) ||
                                                   game->questManager->IsQuestCompleted(quest)));
        if (wanted) {
            if (bar == nullptr) {
                // Parked under the main view earlier: back under its place in the HUD.
                GUIMainView* view = MainView();
                platform::SceneObjectPtr parked =
                    view ? view->sceneObject()->FindInChildren("special_bar") : nullptr;
                // Without the parked object or the remembered parent there is no place to restore,
                // so the screen is left as it stands.
                if (!parked || !specialBarParent) return;
                // The parent is set before the position, because the recorded position is local to
                // that parent. The layer is copied too, so that the bar is drawn with the HUD
                // again.
                parked->SetParent(specialBarParent->sceneObject(), false);
                parked->transform().SetLocalPosition(specialBarStartPosition);
                parked->SetLayer(specialBarParent->sceneObject()->layer());
                // Looked up again, as the bar can now be found in the screen's tree.
                bar = Child<KXGUIElement>(screen, "special_bar");
            }
            AddTrackingForResource(screen, "special_label", ResourceManager::SPECIAL_CURRENCY);
            if (auto* icon = Child<KXGUIAtlasImage>(screen, "special_icon");
                icon && found != table.end() && found->second->GetResourceTexture())
                icon->SetTextureFromAtlas(*found->second->GetResourceTexture());
            // Undoes the raise. A start y of 1.0 is 1.309429 while the bar is away; both moves
            // assign from the recorded start instead of adding to the current place, so switching
            // back and forth does not drift.
            if (widget) widget->tform()->SetLocalPosition(invWidgetStartPos);
            if (bar) {
                bar->SetVisible(true);
                bar->SetActive(true);
            }
            return;
        }
    }
    // The bar is already parked, so the widget was raised on an earlier call and nothing is left
    // to do.
    if (bar == nullptr) return;
    bar->SetVisible(false);
    bar->SetActive(false);
    // Detaching takes the bar out of the screen's tree, which is why later calls find no
    // special_bar and go through the parked lookup.
    bar->SetParent(nullptr);
    // The goods widget moves up into the bar's place.
    if (widget)
        widget->tform()->SetLocalPosition(invWidgetStartPos +
                                          platform::Vector3(0.0f, 0.309429f, 0.0f));
}

}  // namespace town
