// The scratch values that the play, store and edit modes of one session share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "session/Session.h"

namespace town {

namespace Quen {
class ZNEvent;
}
class CraftingCookbook;
class CraftingRecipe;
class IDisplayController;
class KXGUICharacterBusyScreen;
class KXGUICharacterIdleScreen;
class KXGUICommunityEventScreen;
class KXGUICraftingScreen;
class KXGUIInsufficientResourcesDialog;
class KXGUIMicroConfirmDialog;
class KXGUIScreen;
class KXGUIStandardScreen;
class KXGUIVendorScreen;
class Resource;
class Reward;
class Simulated;
class Task;

// Each value is null, false or 0 until a mode sets it; the modes read and write them directly.
class Session::SessionProperties {
  public:
    // A good the player drags from a window onto a resident.
    struct DraggedGood {
        int32_t productId = 0;
        std::shared_ptr<Resource> resource;
    };

    // The modes' HUDs.
    std::shared_ptr<KXGUIStandardScreen> playingHud;
    std::shared_ptr<KXGUIStandardScreen> ageGateHud;
    std::shared_ptr<KXGUIStandardScreen> recipesHud;
    std::shared_ptr<KXGUIStandardScreen> communityEventHud;
    std::shared_ptr<KXGUIStandardScreen> dragFeedHud;
    std::shared_ptr<KXGUIStandardScreen> helpHud;
    std::shared_ptr<KXGUIStandardScreen> inventoryHud;
    std::shared_ptr<KXGUIStandardScreen> optionsHud;
    std::shared_ptr<KXGUIStandardScreen> shoppingHud;
    std::shared_ptr<KXGUIStandardScreen> dialogHud;
    std::shared_ptr<KXGUIStandardScreen> unitBusyHud;
    std::shared_ptr<KXGUIStandardScreen> unitIdleHud;
    std::shared_ptr<KXGUIScreen> editingHud;

    // The modes' windows and dialogs.
    std::shared_ptr<KXGUICraftingScreen> recipesWindow;
    std::shared_ptr<KXGUICommunityEventScreen> communityEventScreen;
    std::shared_ptr<KXGUICharacterBusyScreen> unitBusyWindow;
    std::shared_ptr<KXGUICharacterIdleScreen> unitIdleWindow;
    std::shared_ptr<KXGUIVendorScreen> vendorScreen;
    std::shared_ptr<KXGUIMicroConfirmDialog> microConfirmDialog;
    std::shared_ptr<KXGUIInsufficientResourcesDialog> insufficientDialog;

    bool transitionSilently = false;
    // The recipe last chosen in each cookbook.
    std::map<std::shared_ptr<CraftingCookbook>, std::shared_ptr<CraftingRecipe>> lastSelectedRecipe;

    // The world objects the modes work on.
    std::shared_ptr<Simulated> m_pTaskSimulated;
    std::shared_ptr<Simulated> candidateSimulated;
    std::shared_ptr<Simulated> overrideSimulatedToRush;
    std::shared_ptr<Simulated> touchingSim;
    std::shared_ptr<Simulated> queuedClickedSim;
    bool m_bAutoPanToSimulatedOnLeave = false;

    DraggedGood draggedGood;
    std::shared_ptr<Quen::ZNEvent> carriedUiEvent;
    int32_t playDelayCounter = 0;
    std::function<void()> denialActions;
    std::function<void()> cleanUp;
    std::shared_ptr<Session::HardSpendActions> hardSpendActions;
    // The product being bought.
    std::string iapBundleName;

    bool waitToDecidePlacement = false;
    bool preMoveFlip = false;
    bool preMovePositionSet = false;
    bool isInteractionStripActive = false;
    bool isDraggingBuilding = false;
    bool isDraggingBuildingAndScreen = false;
    bool firstEntered = false;
    bool startedTouchOnEmptySpace = false;
    bool cameFromMarketplace = false;
    bool reducedBuffer = false;
    platform::Vector2 preMovePosition;
    platform::Vector2 moveDragStart;
    std::shared_ptr<IDisplayController> tappedDisplayController;
    std::string marketplaceSessionActionID;
    std::string m_sLeaveType;
    int32_t storeVisitSinceLastPurchase = 0;
    std::shared_ptr<Task> unitBusyTask;
    std::shared_ptr<Reward> reward;
};

}  // namespace town
