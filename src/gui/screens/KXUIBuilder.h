// Makes the game's screens, counts them into a stack of screen contexts and binds the world input.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "backend/services/CirrantCommunityEvent.h"
#include "foundation/MVPool.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "session/modes/IControlBinding.h"

namespace town {

namespace platform {
class Transform;
}

class Cost;
class KXGUIAcceptUI;
class KXGUIButton;
class KXGUINamebar;
class KXGUITimebar;
class GUIMainView;
class KXGUIActivityIndicator;
class KXGUIClearingScreen;
class KXGUIConfirmationDialog;
class KXGUIElement;
class KXGUIEvent;
class KXGUIFacebookConnectDialog;
class KXGUIFoundItemScreen;
class KXGUIGetJellyDialog;
class KXGUIInsufficientResourcesDialog;
class KXGUIMicroConfirmDialog;
class KXGUIScreen;
class KXGUIStandardScreen;
class Session;
namespace Quen {
class ZNEvent;
}

// What the quest, dialog-queue, store, window, inventory, credits and debug rows name.
class CommunityEvent;
struct ConditionDescription;
class CraftingCookbook;
class CraftingRecipe;
class Entity;
class EntityManager;
class KXGUIAutoQuestCompleteDialog;
class KXGUIAutoQuestStatusDialog;
class KXGUICharacterBusyScreen;
class KXGUICharacterDialog;
class KXGUICharacterIdleScreen;
class KXGUIChunkQuestDialog;
class KXGUICommunityEventScreen;
class KXGUICraftingScreen;
class KXGUICreditsScreen;
class KXGUIDailyBonusDialog;
class KXGUIDebugScreen;
class KXGUIExplanationDialog;
class KXGUIInventoryScreen;
class KXGUILevelUpScreen;
class Catalog;
class KXGUIMarketplaceScreen;
class KXGUIMoveInDialog;
class KXGUIProgressDialog;
class KXGUIQuestDialog;
class KXGUIQuestLineDialog;
class KXGUIQuibblyGamesDialog;
class KXGUIRateMeDialog;
class KXGUIStandardScreen;
class KXGUIVendorScreen;
class KXInventoryItem;
class KXMarketOffer;
class LevelUpDialogInputData;
class List;
class QuestDefinition;
class ResourceManager;
class Reward;
class Simulated;
class SoundEffectManager;
class Task;
class TaskData;
class VendingInstance;
class VendorDefinition;

// A static facility for the main thread. Its header is a leaf that names only declared classes:
// the session pushes and releases its contexts and its states make their screens through it.
class KXUIBuilder {
  public:
    using GuiEventHandler = std::function<void(KXGUIEvent&, Session*)>;
    // Makes a new screen from its template.
    using MakeScreen = std::function<std::shared_ptr<KXGUIScreen>()>;
    // Costs shown in a dialog: texture name -> amount, in the order given.
    using Resources = std::vector<std::pair<std::string, int32_t>>;
    // Resource id -> amount, in the order given.
    using ResourceAmounts = std::vector<std::pair<int32_t, int32_t>>;
    // A cost at an epoch time in seconds (Cost::CostAtTime).
    using CostAtTime = std::function<std::shared_ptr<Cost>(uint64_t)>;
    using Handler = std::function<void()>;
    // The back key's registration (AndroidBack::Action).
    using BackAction = std::shared_ptr<const std::function<void()>>;

    // Where screen and widget templates live; a screen's path is also its cache key.
    static constexpr const char* kScreensFolder = "Prefabs/GUI/Screens/";
    static constexpr const char* kWidgetsFolder = "Prefabs/GUI/Widgets/";
    // The full-screen touch area behind a dialog.
    static constexpr const char* kBackground = "TouchableBackground";

    // The text scales callers pass to CreateErrorDialog.
    static constexpr float kErrorMessageScale = 0.85f;
    static constexpr float kErrorTitleScale = 0.45f;
    // Buttons drawn as enabled and as disabled.
    static constexpr float ENABLED_ALPHA = 1.0f;
    static constexpr float DISABLED_ALPHA = 0.25f;
    static constexpr int32_t MAX_EDIT_MODE_BARS = 14;
    static constexpr const char* TRACKING_RESOURCE_AMOUNTS = "TrackingResourceAmounts";
    static constexpr const char* TRACKING_RESOURCE_PERCENTAGES = "TrackingResourcePercentages";

    // The HUD's debug line after the commit text; none until built.
    static inline std::optional<std::string> game_revision;
    // Remembered places of a tracked screen's goods widget and special-currency bar, kept per
    // screen: the HUD and the accept overlay lay them out apart, so neither supplies the
    // other's.
    struct SpecialBarPlaces {
        platform::Vector3 invWidgetStartPos{-999999.0f, -999999.0f, -999999.0f};
        platform::Transform* specialBarParent = nullptr;
        platform::Vector3 specialBarStartPosition{};
    };
    static constexpr const char* SPECIAL_BAR_PLACES = "SpecialBarPlaces";
    // The screen's places, made unseen on first use.
    static SpecialBarPlaces& PlacesOf(KXGUIScreen& screen);
    // What a tracked screen's experience text shows, so the text is made again only when the
    // level or the experience changes (making it allocates).
    struct ShownProgress {
        const void* calculator = nullptr;
        int32_t level = -1;
        int32_t xp = -1;
    };
    static constexpr const char* SHOWN_PROGRESS = "ShownProgress";

    // How a screen operation gets its screen: made fresh each call, kept in the cache when the
    // memory level of detail allows (OptionalCacheScreen), or always kept (CacheScreen).
    enum class CachePolicy { Fresh, Optional, Always };

    // The contexts split the screens pushed through the builder into runs of the GUI stack from
    // its top: the top context owns the topmost `layers` screens, the one below the next run,
    // and so on. A screen pushed onto the GUI stack directly is not counted, so whoever pushed it
    // takes it off before the contexts below it are released.
    struct ScreenContext {
        int32_t layers = 0;
        // The context below; null at the bottom.
        std::shared_ptr<ScreenContext> next;

        // "[layers: 0]->[layers: 1]->null": this context, then those below it.
        std::string ToString() const;
    };

    // A new context with no layers above the current top, made the top.
    static std::shared_ptr<ScreenContext> PushNewScreenContext();
    // Counted in the top context, then pushed onto the GUI stack.
    static void PushScreen(KXGUIScreen* screen);
    // Takes the screen `depth` below the top (0: the top) off the GUI stack and counts it off the
    // context owning that depth. A screen no longer stacked is deactivated and kept when cached,
    // else closed; a cached one hears OnPutIntoCache either way.
    static std::shared_ptr<KXGUIScreen> ReleaseScreen(int32_t depth);
    static std::shared_ptr<KXGUIScreen> ReleaseTopScreen() { return ReleaseScreen(0); }
    // ReleaseScreen(depth) `layers` times.
    static void ReleaseScreens(int32_t depth, int32_t layers);
    // Releases every screen of the contexts from `start` down to, not including, `end`, and
    // links the context above `start` to `end`. `start` lies below the top, `end` below it.
    static void ReleaseScreenContexts(const std::shared_ptr<ScreenContext>& start,
                                      const std::shared_ptr<ScreenContext>& end);

    // The screen kept under the key when the memory level of detail is Standard or better (a
    // kept one is unmuted; a missing or destroyed one is made and kept); below that always a new
    // one, the cache untouched. `instantiated` tells whether `make` ran.
    static std::shared_ptr<KXGUIScreen> OptionalCacheScreen(const std::string& key,
                                                            const MakeScreen& make,
                                                            bool& instantiated);
    // The same whatever the memory level, and without unmuting: the HUD's cache.
    static std::shared_ptr<KXGUIScreen> CacheScreen(const std::string& key, const MakeScreen& make,
                                                    bool& instantiated);
    // Deactivates and destroys every cached screen, then empties the cache.
    static void ClearScreenCache();
    // The current screen of the GUI stack; null without one.
    static KXGUIScreen* PeekTopScreen();
    // The main GUI view, kept after the first fetch; null while there is none.
    static GUIMainView* MainView();

    // The element made from the template at the full path; a missing template (or a root that
    // is no element) logs "Screen template missing: " + path and answers null.
    static std::shared_ptr<KXGUIElement> InstantiateElement(const std::string& path);
    // The same, typed: a T registers its class for templates first when it has
    // RegisterComponentType(); a root that is no T counts as a missing template.
    template <class T>
    static std::shared_ptr<T> InstantiateScreen(const std::string& path) {
        if constexpr (requires { T::RegisterComponentType(); }) T::RegisterComponentType();
        std::shared_ptr<KXGUIElement> element = InstantiateElement(path);
        std::shared_ptr<T> screen = std::dynamic_pointer_cast<T>(element);
        if (element && !screen) LogMissingTemplate(path);
        return screen;
    }
    // Step 1 of every screen operation: the screen at the full path (also its cache key) by the
    // policy; a cached one taken again is made active. `instantiated` tells whether it was made
    // now (always for Fresh). Null, with the missing-template log, when it cannot be made.
    template <class T>
    static std::shared_ptr<T> MakeOrReuseScreen(const std::string& path, CachePolicy policy,
                                                bool& instantiated) {
        if constexpr (requires { T::RegisterComponentType(); }) T::RegisterComponentType();
        MakeScreen make = [path]() -> std::shared_ptr<KXGUIScreen> {
            std::shared_ptr<KXGUIElement> element = InstantiateElement(path);
            std::shared_ptr<T> screen = std::dynamic_pointer_cast<T>(element);
            if (element && !screen) LogMissingTemplate(path);
            return screen;
        };
        return std::dynamic_pointer_cast<T>(ScreenByPolicy(path, policy, make, instantiated));
    }
    static void LogMissingTemplate(const std::string& path);

    // The back key runs the handler while the screen is the key's owner; the answer is the
    // registration, for AndroidBack::pop. Without a handler nothing is registered (null).
    static BackAction RegisterBackKey(KXGUIScreen* owner, Handler handler);
    // Slides the HUD out for a dialog that interrupts play: the HUD posted under
    // "standard_screen" is taken, told EnableUI(false) and posted back. Nothing without one.
    static void TurnHudOff(Session* session);

    // --- What the loading pipeline asks of the screens (KXUIBuilderLoading.cpp) ---
    // The mode's HUD made inactive (or active) while another state covers the town; nothing
    // without one.
    static void SetHudActive(KXGUIStandardScreen* hud, bool active);
    // The shared pool of reward widgets, made once (KXGUIRewardWidget::MakeRewardWidgetPool).
    static void MakeRewardWidgetPool();

    // Without a session nothing changes and the answer is none. Otherwise the main view's final
    // listener is replaced by one giving the camera (CameraEventService) a copy of each event and,
    // when a handler is given, one giving the handler another copy; the answer passes events to the
    // listener that was bound before.
    // A forwarder given back as the handler restores the earlier binding: it passes events only
    // to the mode handler it replaced (or, when the builder did not make the binding it replaced,
    // to that listener), so the camera still gets one copy.
    static GuiEventHandler UpdateGuiEventHandler(Session* session, GuiEventHandler guiEventHandler);
    // The camera's listener: a copy of the event for the session's camera (CameraEventService).
    static void CameraEventHandler(KXGUIEvent& event, Session* session);

    // The screens below are made only while there is a GUI (an engine runs); else they answer
    // null and nothing is made.
    // A new empty screen, pushed: the parent of world-anchored widgets or of added dialogs.
    static std::shared_ptr<KXGUIScreen> MakeAndPushScratchLayer(Session* session);
    // A new empty screen that owns the mode's input and place in its context, pushed.
    static std::shared_ptr<KXGUIScreen> MakeAndPushEmptyUI(Session* session,
                                                           GuiEventHandler guiEventHandler);
    // The busy indicator under the parent at (0, 0, 24), initialised, its own renderer off; not
    // pushed, not counted: it goes with its parent. Null when its template is missing.
    static std::shared_ptr<KXGUIActivityIndicator> MakeActivityIndicator(KXGUIElement* parent);
    // The end-of-service screen (cached), its "submit" wired to the handler when newly made, its
    // background and logo shown, pushed. Null when its template is missing.
    static std::shared_ptr<KXGUIScreen> MakeAndPushSunsetDialog(
        std::function<void()> submitHandler);

    // --- Start-up screens: the loading screen, the social-login offer and its age gate
    // --- (gui/screens/KXUIBuilderStartup.cpp) ---
    // The loading screen, fresh each call: "WendleLoadingScreen" for a friend's town, else
    // "StartingProgress", under the main view. "privacy_policy" runs privacyHandler, the handler
    // takes the unconsumed touches, "progress_meter" and "count_label" become the dynamic meter
    // "loading" and label "progress" (hidden without a loading bar, which also hides
    // "loading_spinner"; with one the busy indicator is added). Null when the template is missing.
    static std::shared_ptr<KXGUIScreen> MakeAndPushStartingProgress(
        Session* session, std::function<void()> privacyHandler, GuiEventHandler guiEventHandler,
        bool makeLoadingBar, bool bWendle);
    // The social-login age gate (cached): "submit", "input_box" and "cancel" wired when newly
    // made; backHandler and showBackground are not used; its background and logo shown.
    static std::shared_ptr<KXGUIScreen> MakeAndPushFBAgeGateDialog(
        std::function<void()> backHandler, std::function<void()> submitHandler,
        std::function<void()> cancelHandler, std::function<void()> inputHandler,
        bool showBackground);
    // The social-login offer (cached) under the main view: "connect" and "close" wired when newly
    // made; its background and logo shown exactly when showBackground.
    static std::shared_ptr<KXGUIFacebookConnectDialog> MakeAndPushFacebookConnectDialog(
        Session* session, std::function<void()> ConnectButton, std::function<void()> CloseButton,
        bool showBackground);
    // A new confirmation dialog, pushed: with `unmutable` its two buttons stay usable while
    // guidance mutes the GUI; the handler, when given, takes the unconsumed touches; "okay_button"
    // runs okButtonHandler and "cancel_button" cancelButtonHandler (when given); a tap beside the
    // window is swallowed. Without a cancel label the cancel button is hidden. Null when the
    // template is missing.
    static std::shared_ptr<KXGUIConfirmationDialog> MakeAndPushConfirmationDialog(
        Session* session, GuiEventHandler guiEventHandler, const std::string& title,
        const std::string& message, const std::string& acceptLabel,
        const std::optional<std::string>& cancelLabel, const Resources& resources,
        std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
        bool unmutable);
    // The error dialog: a confirmation dialog whose accept button, and the back key (registered
    // with the dialog as owner), run okHandler, then drop that registration; the cancel button
    // shows only with both a label and a handler. Neither releases the dialog: the handlers do.
    // The message and title texts take the scales given; the dialog sits at the main view's
    // centre.
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session* session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler,
        const std::optional<std::string>& cancelButtonLabel, std::function<void()> cancelHandler,
        float messageScale, float titleScale);
    static std::shared_ptr<KXGUIConfirmationDialog> CreateErrorDialog(
        Session* session, const std::string& title, const std::string& message,
        const std::string& okButtonLabel, std::function<void()> okHandler, float messageScale,
        float titleScale) {
        return CreateErrorDialog(session, title, message, okButtonLabel, std::move(okHandler),
                                 std::nullopt, nullptr, messageScale, titleScale);
    }

    // The confirmation family (KXUIBuilderConfirmations.cpp), each made fresh and pushed; null
    // when its template is missing.
    // The land-expansion purchase: the confirmation dialog with "!!PREFAB_COSTS" before the costs.
    static std::shared_ptr<KXGUIConfirmationDialog> MakeAndPushExpansionDialog(
        Session* session, GuiEventHandler guiEventHandler, const std::string& title,
        const std::string& message, const std::string& acceptLabel,
        const std::optional<std::string>& cancelLabel, const Resources& resources,
        std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
        bool unmutable);
    // The premium-currency offer.
    static std::shared_ptr<KXGUIGetJellyDialog> MakeAndPushGetJellyDialog(
        Session* session, GuiEventHandler guiEventHandler, const std::string& title,
        const std::string& message, const std::string& question, const std::string& acceptLabel,
        const std::optional<std::string>& cancelLabel, const Resources& resources,
        std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler,
        bool unmutable);
    // A one-button acknowledgement with an icon; plays "Error" and slides the HUD out.
    static std::shared_ptr<KXGUIFoundItemScreen> MakeAndPushAcknowledgeDialog(
        Session* session, GuiEventHandler guiEventHandler, const std::string& title,
        const std::string& message, const std::optional<std::string>& texture,
        const std::string& acceptLabel, std::function<void()> okButtonHandler);
    // The premium-spend bubble at the screen position (pixels, top-left origin), kept wholly on
    // the screen.
    static std::shared_ptr<KXGUIMicroConfirmDialog> MakeAndPushJjMicroConfirmDialog(
        Session* session, GuiEventHandler overrideGuiEventHandler, const std::string& message,
        CostAtTime jjAmount, std::function<void()> acceptHandler,
        std::function<void()> cancelHandler, platform::Vector2 screenPosition);
    // The premium-spend modes' live price on their bubble.
    static void SetJjMicroConfirmHardAmount(KXGUIMicroConfirmDialog& dialog, int32_t amount);
    // The bubble as the screen a guidance handler searches.
    static std::shared_ptr<KXGUIScreen> JjMicroConfirmScreen(
        const std::shared_ptr<KXGUIMicroConfirmDialog>& dialog);
    // The get-premium prompt as the screen it is (placed under the main view); null for none.
    static std::shared_ptr<KXGUIScreen> GetJellyScreen(
        const std::shared_ptr<KXGUIGetJellyDialog>& dialog);
    // Where the premium bubble opens over the not-enough dialog (its
    // `KXGUIInsufficientResourcesDialog::GetHardSpendPosition`).
    static platform::Vector2 InsufficientResourcesHardSpendPosition(
        KXGUIInsufficientResourcesDialog& dialog);
    // --- What the land-expansion modes hold of their dialogs (KXUIBuilderExpansion.cpp) ---
    // The confirmation or expansion dialog as the screen it is (placed, hidden, searched by
    // guidance); null for none.
    static std::shared_ptr<KXGUIScreen> ConfirmationScreen(
        const std::shared_ptr<KXGUIConfirmationDialog>& dialog);
    // The not-enough-resources dialog; `rmtCost` is the premium price of what is missing.
    static std::shared_ptr<KXGUIInsufficientResourcesDialog> MakeAndPushInsufficientResourcesDialog(
        Session* session, const ResourceAmounts& insufficientResourceIds,
        const Resources& insufficientResourceTextures, int64_t rmtCost,
        const std::string& rmtTexture, const std::string& acceptLabel,
        std::function<void()> okButtonHandler, std::function<void()> cancelButtonHandler);
    // The debris-clearing question; nothing in the game asks for it.
    static std::shared_ptr<KXGUIClearingScreen> MakeAndPushClearingUI(
        const std::shared_ptr<Cost>& cost, std::function<void()> okButtonHandler,
        std::function<void()> cancelButtonHandler);

    // Help and settings screens (KXUIBuilderMenus.cpp), cached when the memory level allows and
    // pushed; null when the template is missing.
    // The parental gate; with showBackground its background and logo show.
    static std::shared_ptr<KXGUIScreen> MakeAndPushAgeGateDialog(
        std::function<void()> backHandler, std::function<void()> submitHandler,
        std::function<void()> cancelHandler, std::function<void()> inputHandler,
        bool showBackground);
    static std::shared_ptr<KXGUIScreen> MakeAndPushHelpDialog(std::function<void()> faqHandler,
                                                              std::function<void()> contactHandler,
                                                              std::function<void()> backHandler);
    // The toggles show the stored "music_enabled" and "sound_enabled" switches.
    static std::shared_ptr<KXGUIScreen> MakeAndPushOptionsDialog(
        std::function<void()> backHandler, std::function<void()> moreKestoHandler,
        std::function<void()> toggleSFXHandler, std::function<void()> toggleMusicHandler,
        std::function<void()> achievementsHandler, std::function<void()> creditsHandler,
        std::function<void()> privacyHandler, std::function<void()> eulaHandler,
        std::function<void()> debugHandler, std::function<void()> parentsHandler,
        std::function<void()> facebookHandler);

    // --- The save-choice screen of the account resolution (KXUIBuilderSaveGame.cpp) --------
    // What the screen shows, as SaveGameScreen::SetUp takes it, and its two buttons' actions.
    struct SaveGameChoice {
        // One save's box: its title, summary texts, button label and the button's action.
        struct Side {
            std::string title, level, money, jelly, other, time, button;
            std::function<void()> action;
        };
        std::string message1, message3, message2;
        Side server, local;
    };
    // The screen of "Prefabs/SaveGame", pushed, then filled; null (logged) without a GUI or the
    // template. A level or time the screen cannot read passes its FormatException on.
    static std::shared_ptr<KXGUIScreen> MakeAndPushSaveGameScreen(Session* session,
                                                                  const SaveGameChoice& choice);

    // --- The HUD family: the main HUD in its play, edit and paving forms, the accept overlay,
    // and the tracking of the currencies they show (KXUIBuilderHud.cpp).
    using ClickHandler = std::function<void()>;
    using DragOutHandler = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;
    using DragThroughHandler = std::function<void(Quen::ZNEvent& touch)>;
    // The cached HUD with this mode's handlers, pushed; null (nothing pushed) when its template
    // is missing or invalid. The two store-tab handlers are not used.
    static std::shared_ptr<KXGUIStandardScreen> MakeAndPushStandardUI(
        Session* session, bool allowHiding, GuiEventHandler guiEventHandler,
        ClickHandler shopClickHandler, ClickHandler inventoryClickHandler,
        ClickHandler optionsHandler, ClickHandler editClickHandler, ClickHandler pavingClickHandler,
        DragOutHandler startDragOutHandler, DragThroughHandler dragThroughHandler,
        ClickHandler openIAPTabHandlerSoft, ClickHandler openIAPTabHandlerHard,
        ClickHandler communityEventClickHandler, ClickHandler wendleClickHandler, bool editing);
    // The edit form without hiding, the accept handler on the path toggle showing the path frame.
    static std::shared_ptr<KXGUIStandardScreen> MakeAndPushPavingUI(Session* session,
                                                                    GuiEventHandler guiEventHandler,
                                                                    ClickHandler acceptHandler,
                                                                    ClickHandler editHandler,
                                                                    ClickHandler inventoryHandler);

    // --- What the edit and moving modes ask of the main HUD (KXUIBuilderEditHud.cpp) ---
    // The HUD in its edit form, hiding allowed, with those handlers; no store, drag,
    // community-event or character handler, the currency tabs doing nothing. Null when its
    // template is missing.
    static std::shared_ptr<KXGUIStandardScreen> MakeAndPushEditHud(
        Session* session, GuiEventHandler guiEventHandler, ClickHandler inventoryClickHandler,
        ClickHandler optionsHandler, ClickHandler editClickHandler,
        ClickHandler pavingClickHandler);
    // The HUD as the screen it is; null for none.
    static std::shared_ptr<KXGUIScreen> HudScreen(const std::shared_ptr<KXGUIStandardScreen>& hud);
    // Full hiding switched on or off; nothing for a screen that is no HUD.
    static void EnableHudFullHiding(KXGUIScreen* hud, bool enabled);
    // The HUD brought back (or slid away); nothing without one.
    static void EnableHudUI(KXGUIStandardScreen* hud, bool enable);
    // Posts the HUD under "standard_screen", where a dialog that interrupts play finds it.
    static void PostStandardScreen(Session* session,
                                   const std::shared_ptr<KXGUIStandardScreen>& hud);
    // The named child of the HUD made active or inactive; nothing when it has none.
    static void SetHudChildActive(KXGUIStandardScreen* hud, std::string_view child, bool active);
    // The edit mode's pieces of the HUD: "quest" (an atlas button) and "editpath_toggle" shown,
    // "community_event" (a button) hidden, "edit_mode_fish_person" shown with its frame. A
    // "quest" or "community_event" of another kind fails with an invalid-cast error.
    static void ShowEditModeChildren(KXGUIStandardScreen* hud);

    static std::shared_ptr<KXGUIAcceptUI> MakeAndPushAcceptUI(
        Session* session, GuiEventHandler guiEventHandler, ClickHandler acceptButtonClickHandler);
    // The amount labels and the experience meter of a newly built HUD or accept overlay,
    // refreshed each frame by UpdateStandardUI.
    static void AddTrackingForResources(KXGUIScreen& screen, Session* session);
    static void AddTrackingForResource(KXGUIScreen& screen, const std::string& labelKey,
                                       int32_t resourceId);
    static void UpdateStandardUI(KXGUIScreen* screen, Session* session);
    static void UpdateQuestCounter(KXGUIStandardScreen& screen, Session* session);
    static void UpdateTrackingForSpecialResource(KXGUIScreen& screen, Session* session);
    static std::string GetResourcePrefix(int32_t resourceId) { return std::string(); }

    // --- The interaction strip under the selected object and the pools of the timebars and
    // --- namebars over world objects (KXUIBuilderStrip.cpp). All of it lives for the process,
    // --- under the session's scratch screen while shown, under the main view while kept. ---
    // A button's tap runs the control's action with the session.
    using SessionAction = IControlBinding::SessionAction;
    // The host's screen position in pixels (x, y), as a bar follows it.
    using BarHostPosition = std::function<platform::Vector3()>;
    using TimebarPool = MVPool<std::shared_ptr<KXGUITimebar>>;
    using NamebarPool = MVPool<std::shared_ptr<KXGUINamebar>>;
    // One button to put on the strip.
    struct InteractionStripButtonInfo {
        // The template button inside the strip.
        static constexpr const char* PREFAB_NAME = "ButtonStandinBig";
        // The texture of the control's type, also the key into sInteractionStripButtons.
        std::string textureToUse;
        std::shared_ptr<IControlBinding> control;
    };
    static constexpr const char* kInteractionStripTemplate =
        "Prefabs/GUI/Widgets/SimulatedInteractionStrip";
    static constexpr const char* kTimebarTemplate = "Prefabs/GUI/Widgets/Timebar";
    static constexpr const char* kNamebarTemplate = "Prefabs/GUI/Widgets/Namebar";
    // The bars each pool makes in advance.
    static constexpr int32_t kBarPoolSize = 10;

    // The button texture of each control type, in the order the strip makes its buttons. Only
    // the play modes can name the control classes, so they fill it before their first strip
    // (Session::InteractionStripMixin::FillControlTextures).
    static inline tsl::ordered_map<std::type_index, std::string> controlToTextureMap;
    // One button per texture of controlToTextureMap, made with the strip.
    static inline std::map<std::string, std::shared_ptr<KXGUIButton>> sInteractionStripButtons;
    // Made on first use.
    static inline std::shared_ptr<KXGUIElement> sInteractionStrip;
    static inline std::shared_ptr<TimebarPool> sTimebarPool;
    static inline std::shared_ptr<NamebarPool> sNamebarPool;

    // The strip for the object of definition id ownerDid under parent, one button per control in
    // the set's order; the backing plate shows only behind two or more buttons. Null without a
    // GUI or the template.
    static std::shared_ptr<KXGUIElement> MakeAndAddInteractionStrip(Session* session,
                                                                    uint32_t ownerDid,
                                                                    KXGUIElement* parent,
                                                                    const ControlSet& controls);
    // Lays the buttons out in a row centred on the strip, wires their taps, guidance ids and
    // labels, and hands each control its button.
    static std::shared_ptr<KXGUIElement> MakeGenericInteractionStrip(
        Session* session, uint32_t ownerDid, const std::vector<InteractionStripButtonInfo>& infos);
    // Makes the strip and its buttons, inactive under the main view.
    static std::shared_ptr<KXGUIElement> CreateInteractionStripCache();
    static std::function<void()> InteractionStripButtonHandlerClosure(Session* session,
                                                                      SessionAction action);
    // Every strip button loses its tap listeners and goes back under the main view, inactive,
    // with the strip.
    static void ReleaseInteractionStrip(const std::shared_ptr<KXGUIElement>& strip);
    // The accept button drawn enabled unless the game's selected object may not stand where it
    // is (always enabled under free placement).
    static void UpdateAcceptPlacementButton(KXGUIButton* button, Session* session);
    // Only the look: alpha ENABLED_ALPHA or DISABLED_ALPHA on the button's atlas sprite.
    static void UpdateButton(KXGUIButton* button, bool enabled);
    static void SwapButtonTexture(KXGUIElement* parent, const std::string& buttonName,
                                  const std::string& textureToUse);

    // A timebar out of the pool (10 made in advance, more on demand), set up under parent at
    // hPosition(); null without a GUI or the template. No dids: no characters.
    static std::shared_ptr<KXGUITimebar> MakeAndAddTimebar(
        Session* session, KXGUIElement* parent, uint32_t ownerDid, const std::string& description,
        uint64_t completeTime, uint64_t totalTime, float duration,
        const std::shared_ptr<Cost>& rushCost, Handler onRush, BarHostPosition hPosition,
        Handler onFinish, const std::vector<int32_t>& pTaskCharacterDIDs,
        std::function<void(int32_t)> pTaskCharacterClicked, Handler onWatchAd);
    // Detached, inactive and back in the pool (a bar the pool never handed out only detached).
    static void ReleaseTimebar(const std::shared_ptr<KXGUITimebar>& timebar);
    static void ReleaseTimebars();
    static std::shared_ptr<KXGUINamebar> MakeAndAddNamebar(
        Session* session, KXGUIElement* parent, const std::string& name, BarHostPosition hPosition,
        Handler onFinish, const std::vector<int32_t>& pTaskCharacterDIDs,
        std::function<void(int32_t)> pTaskCharacterClicked);
    static void ReleaseNamebar(const std::shared_ptr<KXGUINamebar>& namebar);
    static void ReleaseNamebars();

    // Scales the text sprite of the dialog's label child of that name to (scale, scale).
    static void ScaleChildText(KXGUIConfirmationDialog& dialog, const std::string& childName,
                               float scale);
    // Under the main GUI view's node at its local origin: the dialog shows at the view's centre.
    static void CenterInMainView(KXGUIConfirmationDialog& dialog);

    // The quest, dialog-queue, store, window, inventory, credits and debug rows
    // (KXUIBuilderQuests.cpp, KXUIBuilderDialogs.cpp, KXUIBuilderWindows.cpp); null when the
    // template is missing.
    using Rewards = std::vector<std::shared_ptr<Reward>>;
    using QuestSteps = std::vector<ConditionDescription>;
    using QuestDef = std::shared_ptr<const QuestDefinition>;
    // A step's make button in the auto-quest list.
    using StepHandler = std::function<void(const ConditionDescription&)>;
    // Takes a task index, a slot or a resident's did.
    using IndexHandler = std::function<void(int32_t)>;
    using Dids = std::vector<int32_t>;

    // The quest status from the HUD's tracker (`screen`), under the main view, pushed; cached
    // when the memory level allows. From level 5 the end chunks show with their find buttons.
    static std::shared_ptr<KXGUIQuestDialog> MakeAndPushQuestStatusDialog(
        KXGUIStandardScreen* screen, Session* session, const QuestDef& questDef,
        const QuestSteps& steps, Handler okButton, Handler findButton);
    static std::shared_ptr<KXGUIAutoQuestStatusDialog> MakeAndPushAutoQuestStatusDialog(
        KXGUIStandardScreen* screen, Session* session, const QuestDef& questDef,
        const QuestSteps& steps, Handler okButton, Handler allDoneButton, StepHandler makeButton);
    static std::shared_ptr<KXGUIChunkQuestDialog> MakeAndPushChunkQuestStatusDialog(
        KXGUIStandardScreen* screen, Session* session, const QuestDef& questDef,
        const QuestSteps& steps, Handler findButton, Handler okButton);
    // Quest start and completion dialogs, made fresh under `parent`; the completions play the
    // quest-complete wipe.
    static std::shared_ptr<KXGUIQuestDialog> MakeAndAddQuestStartDialog(KXGUIElement* parent,
                                                                        Session* session,
                                                                        const Rewards& rewards,
                                                                        const std::string& title,
                                                                        const std::string& icon);
    static std::shared_ptr<KXGUIAutoQuestStatusDialog> MakeAndAddAutoQuestStartDialog(
        KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
        const QuestDef& questDef, const QuestSteps& steps, Handler allDoneButton,
        StepHandler makeButton);
    static std::shared_ptr<KXGUIChunkQuestDialog> MakeAndAddQuestChunkStartDialog(
        KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
        const QuestDef& questDef, const QuestSteps& steps, Handler findButton);
    static std::shared_ptr<KXGUIQuestDialog> MakeAndAddQuestCompleteDialog(KXGUIElement* parent,
                                                                           Session* session,
                                                                           const Rewards& rewards,
                                                                           const std::string& title,
                                                                           const std::string& icon);
    static std::shared_ptr<KXGUIAutoQuestCompleteDialog> MakeAndAddAutoQuestCompleteDialog(
        KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
        const QuestDef& questDef);
    static std::shared_ptr<KXGUIChunkQuestDialog> MakeAndAddQuestChunkCompleteDialog(
        KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
        const QuestDef& questDef, const QuestSteps& steps);
    static std::shared_ptr<KXGUIQuestDialog> MakeAndAddBootyQuestCompleteDialog(
        KXGUIElement* parent, Session* session, const Rewards& rewards, const std::string& title,
        const std::string& icon);
    // The quest line's dialogs; the start's banner always names the reward to come.
    static std::shared_ptr<KXGUIQuestLineDialog> MakeAndAddQuestLineStartDialog(
        KXGUIElement* parent, Session* session, const Rewards& rewards,
        const std::string& dialogHeading, const std::string& dialogBody,
        const std::string& portrait, const std::string& rewardTexture);
    static std::shared_ptr<KXGUIQuestLineDialog> MakeAndAddQuestLineCompleteDialog(
        KXGUIElement* parent, Session* session, const Rewards& rewards,
        const std::string& dialogHeading, const std::string& dialogBody,
        const std::string& portrait, const std::string& rewardTexture,
        const std::string& rewardName);

    // The dialog queue's dialogs, made fresh under `parent` (the rate-me dialog under none).
    static std::shared_ptr<KXGUICharacterDialog> MakeAndAddDialogSequence(
        KXGUIElement* parent, Session* session, const std::shared_ptr<List>& sequence,
        IndexHandler dialogChangeHandler);
    // Posted under "levelup_screen" first; plays the quest-complete wipe.
    static std::shared_ptr<KXGUILevelUpScreen> MakeAndAddLevelUpDialog(
        KXGUIElement* parent, Session* session,
        const std::shared_ptr<LevelUpDialogInputData>& inputData);
    // Filled by the caller; plays the screen wipe.
    static std::shared_ptr<KXGUIFoundItemScreen> MakeAndAddFoundItemScreen(Session* session,
                                                                           KXGUIElement* parent);
    static std::shared_ptr<KXGUIExplanationDialog> MakeAndAddExplanationDialog(
        KXGUIElement* parent);
    static std::shared_ptr<KXGUIMoveInDialog> MakeAndAddMoveInDialog(KXGUIElement* parent);
    static std::shared_ptr<KXGUIDailyBonusDialog> MakeAndAddDailyBonusDialog(KXGUIElement* parent);
    static std::shared_ptr<KXGUIQuibblyGamesDialog> MakeAndAddQuibblyGamesDialog(
        KXGUIElement* parent);
    // Slides the HUD out; the dialog mode wires its buttons.
    static std::shared_ptr<KXGUIRateMeDialog> MakeAndAddRateMeDialog(Session* session,
                                                                     bool unmutable);
    // With a rush button when the rush cost's only amount is above 0.
    static std::shared_ptr<KXGUIProgressDialog> MakeAndAddProgressDialog(
        KXGUIElement* parent, Session* session, const std::string& title,
        const std::string& description, const std::shared_ptr<Cost>& rush_cost, Handler onRush,
        Handler onClose);

    // The store over the catalog (the game's when null), cached when the memory level allows
    // and pushed; the back key closes it.
    static std::shared_ptr<KXGUIMarketplaceScreen> MakeAndPushMarketplaceDialog(
        Session* session, GuiEventHandler guiEventHandler, Handler closeClickHandler,
        std::function<void(KXMarketOffer*)> purchaseClickHandler, EntityManager* entityMgr,
        ResourceManager* resourceMgr, SoundEffectManager* sfxMgr, Catalog* catalog);
    // The resident, crafting and vendor windows, cached when the memory level allows and
    // pushed; the back key closes each.
    static std::shared_ptr<KXGUICharacterBusyScreen> MakeAndPushUnitBusyUI(
        KXGUIStandardScreen* screen, Session* session, Simulated* pSimulated,
        const std::shared_ptr<Task>& pTask, Handler pFeedWishAction, Handler pRushWishAction,
        Handler pRushTaskAction, Handler closeButton, Handler onWatchWishAd, Handler onWatchTaskAd);
    // A window taken from the cache first releases the screen on top (the HUD just pushed).
    static std::shared_ptr<KXGUICharacterIdleScreen> MakeAndPushUnitIdleUI(
        KXGUIStandardScreen* screen, Session* session, Simulated* pSimulated,
        const std::vector<std::shared_ptr<TaskData>>& pTaskDatas, Handler pFeedWishAction,
        Handler pRushWishAction, IndexHandler pDoTaskAction, Handler closeButton,
        Handler onWatchAd);
    static std::shared_ptr<KXGUICraftingScreen> MakeAndPushCraftingUI(
        Session* session, GuiEventHandler guiEventHandler, Handler closeClickHandler,
        std::function<void(KXGUICraftingScreen*, std::shared_ptr<CraftingRecipe>)>
            craftRecipeHandler,
        IndexHandler rushCraftHandler,
        std::function<void(std::shared_ptr<CraftingRecipe>)> setSelected,
        const std::shared_ptr<CraftingCookbook>& cookbook,
        const std::shared_ptr<CraftingRecipe>& highlightedRecipe, const Dids& pTaskCharacterDIDs,
        IndexHandler pTaskCharacterClicked, int32_t effectiveSlotCount, int32_t maxSlotCount,
        IndexHandler watchADHandler);
    // The cookbook's colours, title, icons, close button and label on the crafting window.
    static void CraftingScreenGraphicalSetup(KXGUICraftingScreen& crafting,
                                             const CraftingCookbook& cookbook);
    static std::shared_ptr<KXGUIVendorScreen> MakeAndPushVendorUI(
        Session* session, GuiEventHandler guiEventHandler, Handler backHandler,
        std::function<void(std::shared_ptr<VendingInstance>)> vendorInstanceHandler,
        Handler rushHandler, const std::shared_ptr<VendorDefinition>& vendorDef,
        const std::vector<std::shared_ptr<VendingInstance>>& vendingInstances,
        const std::shared_ptr<VendingInstance>& specialVendingInstance, Entity* vendingEntity,
        const Dids& pTaskCharacterDIDs, IndexHandler pTaskCharacterClicked);
    // The inventory and the community event, cached when the memory level allows and pushed.
    static std::shared_ptr<KXGUIInventoryScreen> MakeAndPushInventoryDialog(
        Session* session, EntityManager* entityMgr, SoundEffectManager* sfxMgr,
        Handler closeClickHandler, std::function<void(KXInventoryItem*)> buildingClickHandler,
        std::function<void(KXInventoryItem*)> inventoryClickHandler);
    static std::shared_ptr<KXGUICommunityEventScreen> MakeAndPushCommunityEventDialog(
        Session* session, Handler closeClickHandler,
        std::function<void(CommunityEvent*, std::shared_ptr<CirrantCommunityEvent>,
                           std::shared_ptr<CirrantCommunityEvent::Reward>)>
            purchaseHandler);
    // The credits, cached when the memory level allows and pushed.
    static std::shared_ptr<KXGUICreditsScreen> MakeAndPushCreditsUI(Session* session,
                                                                    Handler closeClickHandler);
    // The debug screen under `parent`, its 23 buttons wired in the order of the arguments.
    static std::shared_ptr<KXGUIDebugScreen> MakeAndParentDebugUI(
        Session* session, KXGUIElement* parent, Handler closeClickHandler,
        Handler toggleFramerateCounter, Handler toggleFreeEditMode, Handler saveFreeEditProgress,
        Handler toggleHitBoxes, Handler toggleFootprints, Handler toggleExpansionBorders,
        Handler addMoney, Handler addJJ, Handler addSpecialCurrency, Handler addFoods,
        Handler toggleRMT, Handler deleteServerGame, Handler resetEventItems,
        Handler toggleFreeCameraMode, Handler completeAllQuests, Handler levelUp, Handler logDump,
        Handler unlockDecos, Handler addHourSimulation, Handler incrementDailyBonus,
        Handler fastFoward, Handler addOneLevel, Handler reset_device_id);

  private:
    static std::shared_ptr<KXGUIScreen> ScreenByPolicy(const std::string& key, CachePolicy policy,
                                                       const MakeScreen& make, bool& instantiated);
};

}  // namespace town
