// The main HUD over the town: currency and experience bars, the mode buttons, the idle slide-out,
// the drop pulses, the goods flights and the groups of elements the game modes show and hide.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Easing.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class SceneObject;
}
class Game;
class GoodReturnRequest;
class GoodToSimulatedDeliveryRequest;
class GoodWidgetTransfer;
class KXGUIAtlasButton;
class KXGUIInventoryHudWidget;
class KXGUILabel;
class KXGUIPulseButton;
class KXGUIPulseImage;
namespace Quen {
class ZNEvent;
}

class KXGUIStandardScreen : public KXGUIScreen {
  public:
    // Where a top-level element sits shown (`origin`) and hidden (`target`), in world units.
    struct Positioning {
        platform::SceneObject* element = nullptr;
        platform::Vector3 origin;
        platform::Vector3 target;
    };

    // The lock counter that serialises the slide routines, and the eased placement they share.
    class Interpolator {
      public:
        void Lock() { ++locks; }
        void Unlock() { --locks; }
        bool IsLocked() const { return locks > 0; }
        // Every entry's object at the eased point between origin (0) and target (1), per axis.
        static void UpdateUIEasing(const std::map<std::string, Positioning>& positionings,
                                   float interp, Easing::Method easingMethod);

        int32_t locks = 0;
    };

    using DragOutCallback = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;
    using DragThroughHandler = std::function<void(Quen::ZNEvent& touch)>;

    static constexpr float DISPLAY_UI_TIMEOUT = 30.0f;
    static constexpr const char* ORIGINAL_DRAG_EVENT = "OriginalDragEvent";
    static constexpr const char* LAST_TOUCHED_PRODUCT = "LastStandardHudTouchedProduct";
    // The quest the friend-town button waits for.
    static constexpr uint32_t kFriendTownQuest = 2400;

    // Shared by every HUD for the life of the process.
    static inline bool userClosedWishList = false;
    static inline bool questsThinkTheyreOn = true;
    static inline bool questsShown = false;

    platform::Vector2 FoodDeliverySize{1.0f, 1.0f};
    EventDispatcher<int32_t> QuestStatusEvent;
    std::map<std::string, Positioning> elementPositionings;
    std::vector<platform::SceneObject*> nativeElements;

    // Bound at creation to the descendants of these names; see Awake.
    KXGUIElement* questMarker = nullptr;
    KXGUIElement* questsOrigin = nullptr;
    KXGUIElement* questCountIcon = nullptr;
    KXGUIElement* settingsHudIcon = nullptr;
    KXGUIElement* settingsHudCountIcon = nullptr;
    KXGUILabel* settingsHudCountLabel = nullptr;
    KXGUIElement* editModeHudIcon = nullptr;
    KXGUIElement* inventoryHudIcon = nullptr;
    KXGUIElement* marketplaceHudIcon = nullptr;
    KXGUIElement* communityEventHudIcon = nullptr;
    KXGUIElement* wendleHudTitleIcon = nullptr;
    KXGUIElement* wendleHudTitleLabel = nullptr;
    KXGUIElement* wendleHudTitleBg = nullptr;
    KXGUIElement* wendleHudIcon = nullptr;
    KXGUIElement* happyfaceHud = nullptr;
    KXGUIElement* jjBarHud = nullptr;
    KXGUIElement* moneyBarHud = nullptr;
    KXGUIElement* specialBarHud = nullptr;
    KXGUILabel* questCountLabel = nullptr;
    KXGUIAtlasButton* pathEditToggle = nullptr;
    KXGUIPulseImage* softCurrencyBar = nullptr;
    KXGUIPulseImage* softCurrencyIcon = nullptr;
    KXGUIPulseImage* hardCurrencyBar = nullptr;
    KXGUIPulseImage* hardCurrencyIcon = nullptr;
    KXGUIElement* xpBar = nullptr;
    KXGUIPulseImage* xpBarStar = nullptr;
    KXGUIPulseButton* questScrollUp = nullptr;
    KXGUIPulseButton* questScrollDown = nullptr;
    std::optional<float> questScrollUpperBound;
    std::optional<float> questScrollLowerBound;
    bool questMarkersDoneAnimating = true;
    KXGUIInventoryHudWidget* inventory = nullptr;
    ReadyEventDispatcher ReadyEvent;
    platform::Vector3 visiblePos;
    platform::Vector3 hiddenPos;
    float uiDuration = DISPLAY_UI_TIMEOUT;
    bool isUiOn = true;
    // Counts EnableUI(true): a hide still waiting for the quest column gives way to a later one.
    int32_t showRequests = 0;
    bool hidable = true;
    std::function<void()> postHideCallback;
    bool didSetupTweeningParams = false;
    Interpolator uiInterpolator;
    std::map<uint32_t, KXGUIElement*> questButtons;
    std::vector<std::shared_ptr<GoodWidgetTransfer>> goodWidgetTransfers;
    std::vector<std::shared_ptr<GoodWidgetTransfer>> goodWidgetTransferCorpses;
    float HideQuestsAnimDuration = 0.2f;
    float questInterp = 0.0f;

    static void RegisterComponentType();

    // Creation: the base step, the direct children, the bound elements and the pulsers. Raises
    // an invalid-operation error naming the first missing pulse image.
    void Awake() override;
    // Whether the creation bound every required element.
    bool Created() const { return created; }
    void OnEnable() override;
    void OnDisable() override;
    void Close() override;
    void Deactivate() override;
    void Update() override;
    void SetUsedInSessionAction(bool value) override;

    // Once after the builder made the HUD: the goods widget, the quest column, ReadyEvent.
    void Initialize(Session* session);
    // Each later push of the cached HUD.
    void RefreshFromCache();
    void DisableInactiveElements();
    void SetInventoryWidgetDraggingCallbacks(DragOutCallback startDragoutCallback,
                                             DragThroughHandler dragThroughHandler);

    // true: restarts the countdown and slides a hidden HUD in; false: slides a shown one out.
    virtual void EnableUI(bool enable);
    void EnableFullHiding(bool enabled);
    void ResetUIVisibleDuration() { uiDuration = DISPLAY_UI_TIMEOUT; }
    // The goods widget's interaction callback: the drag keys, the camera input, the countdown.
    void ChildInventoryGotEvent(Quen::ZNEvent* evt, std::optional<int32_t> productId,
                                Session* session);

    void SetVisibleNonEssentialElements(bool visible) {
        SetVisibleNonEssentialElements(visible, false);
    }
    void SetVisibleNonEssentialElements(bool visible, bool alsoHideGrubWidget);
    void HideAllElements();
    void HideCurrencies();
    void ShowCurrencies();
    void HideElementsForEditMode(bool editMode);
    // Activates the goods widget; whether it opened a tab now.
    bool ShowInventoryWidget();
    void CloseInventoryWidget();
    void TryPulseResourceError(int32_t resourceId);

    void DeliverGood(std::shared_ptr<GoodToSimulatedDeliveryRequest> goodDelivery);
    void ReturnGood(std::shared_ptr<GoodReturnRequest> goodReturn);

    void SetWendleHudIconVisible();
    void DeactivateWendleUI();
    void DeactivateNonWendleUI();
    bool ShouldCommunityShow();
    void ResetCommunityImage(bool reset);

    KXGUILabel* QuestCountLabel() const { return questCountLabel; }
    void SetHelpDeskNotificationCount(int32_t count) { helpDeskNotificationCount = count; }
    void ShowHelpDeskNotification();
    void XPBarStarAnimatedPulse();
    void SoftCurrencyBarAnimatedPulse();
    void HardCurrencyBarAnimatedPulse();

    // The quest column (KXGUIStandardScreenQuests.cpp): one tracker per active quest in
    // ascending did order, unfolding from the toggle and folding back into it.
    static constexpr uint32_t kEventPseudoQuest = 600001;
    static constexpr uint32_t kNoTrackersQuest = 40000;
    // The tracker of the did made from the QuestIcon template, replacing one of the same did;
    // null while quest 40000 is activated or for the texture "n/a".
    KXGUIElement* AddQuestTracker(uint32_t did, const std::string& texture,
                                  std::function<void()> clickHandler);
    void RemoveQuestTracker(uint32_t did);
    void RemoveQuestTrackers();
    // Trackers for the active quests with an icon, none for the others; the seasonal event's.
    void RefreshQuestTrackers(Session* session);
    // A tap that fires QuestStatusEvent only while the mode is exactly "Playing".
    std::function<void()> HandleClick(Session* session, uint32_t did);
    void TryFireQuestStatusEvent(Session* session, uint32_t did);
    void ToggleQuestTracker(Session* session, bool force, bool fromButton);
    // Starts the unfold or the fold; false when nothing starts.
    bool EnableQuestTracker(bool enable, bool force = false);
    bool IsQuestTrackerVisible() const { return questsShown; }
    int32_t GetQuestButtonCount() const { return static_cast<int32_t>(questButtons.size()); }
    void HideZeroQuestCount();
    void DeactivateQuestScrollButtons();
    void ExamineQuest(int32_t questDid);
    // The trackers between the toggle (0) and their column places (1), each eased at
    // clamp01(interp + i x delay).
    void InterpolateQuestButtons(float interp, float delay, Easing::Method easeFn);
    // A stopped animation comes to rest where it was heading.
    void SettleQuestColumn();

  private:
    void SetUpInventory(Game* game);
    void FollowTheGame();
    // The game whose managers the goods widget was set up with.
    Game* inventoryGame = nullptr;
    static platform::Routine HideRoutine(KXGUIStandardScreen* hud);
    static platform::Routine ShowRoutine(KXGUIStandardScreen* hud);
    void StartHide();
    void StartShow();
    void SetupTweeningParams();
    void ShowWidgetRows();
    void QuestMarkerRenderers(bool on);
    static platform::Routine UnfoldRoutine(KXGUIStandardScreen* hud);
    static platform::Routine FoldRoutine(KXGUIStandardScreen* hud);
    // Each frame while the column is shown and settled: trackers outside the scroll bounds
    // hidden, the scroll buttons where some are.
    void UpdateQuestScrolling();
    void EnableQuestColumnButtons(bool enabled);
    void AdvanceGoodsFlights(Session& session);
    void TakeDropPulses(Session& session);
    // The goods widget's screen position; the screen's origin without one.
    platform::Vector2 WidgetScreenPosition();
    // The game mode's text form equals that of the named registered state.
    bool InMode(const char* name) const;

    int32_t helpDeskNotificationCount = 0;
    bool created = false;
    // The mailbox keys of the experience, soft- and hard-currency drops, made once.
    std::array<std::string, 3> dropKeys;
};

}  // namespace town
