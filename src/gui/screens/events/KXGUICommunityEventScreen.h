// The community event screen: the player's own gifts with the buy and next-recipe panels in one
// tab, the community's gifts with their segmented progress bar in the other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/services/CirrantCommunityEvent.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedDialog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"

namespace town {

class CirrantContext;
class CirrantDictionary;
class CirrantError;
class CommunityEvent;
class KXGUIAtlasImage;
class KXGUICommunityEventReward;
class KXGUILabel;
class KXGUIProgressMeter;
namespace platform {
class ObjectTemplate;
}  // namespace platform

// Made by the screen builder from its template; the community event mode handles the buy.
class KXGUICommunityEventScreen : public KXGUITabbedDialog {
  public:
    using GiftPtr = std::shared_ptr<CirrantCommunityEvent::Reward>;

    static inline const std::string _sTab1Name = "Tab1";
    static inline const std::string _sTab2Name = "Tab2";
    // The purchase waiting for its replies; the class's, so it outlives a closed screen.
    static inline int32_t _nBuyRewardBuildingID = -1;
    static inline int32_t _nBuyRewardRecipeID = -1;

    // Template settings: the widget copied per slot and the slot anchors of each tab.
    std::shared_ptr<platform::ObjectTemplate> rewardWidgetTemplate;
    std::vector<platform::SceneObjectPtr> TabOneRewardTransforms;
    std::vector<platform::SceneObjectPtr> TabTwoRewardTransforms;

    std::vector<std::shared_ptr<KXGUICommunityEventReward>> m_pGUIIndividualRewards;
    std::vector<std::shared_ptr<KXGUICommunityEventReward>> m_pGUICommunityRewards;

    KXGUIElement* buyPanel = nullptr;
    KXGUILabel* m_pRewardCostLabel = nullptr;
    KXGUILabel* m_pRewardCostTitleLabel = nullptr;
    KXGUILabel* m_pTabOneDescriptionOne = nullptr;
    KXGUIElement* nextRecipePanel = nullptr;
    KXGUILabel* m_pNextRecipeLabel = nullptr;
    KXGUILabel* m_pNextRecipeCostLabel = nullptr;
    KXGUIAtlasImage* m_pNextRecipeIconImage = nullptr;
    KXGUIAtlasImage* m_pNextRecipeCostIconImage = nullptr;
    KXGUILabel* m_pNextRecipeIconLabel = nullptr;
    KXGUIAtlasImage* m_pSpecialCurrencyIcon = nullptr;
    KXGUILabel* m_pSpecialCurrencyLabel = nullptr;
    KXGUILabel* m_pHardCurrencyLabel = nullptr;
    KXGUIAtlasImage* m_pLeftBannerImage = nullptr;
    KXGUIAtlasImage* m_pRightBannerImage = nullptr;
    KXGUILabel* m_pBannerTitle = nullptr;
    KXGUILabel* m_pTabTwoDescriptionLabelOne = nullptr;
    KXGUILabel* m_pTabTwoDescriptionLabelTwo = nullptr;
    KXGUILabel* m_pCommunityCountLabel = nullptr;
    KXGUILabel* m_pCommunityTotalLabel = nullptr;
    KXGUIElement* progressBarGroup = nullptr;
    KXGUIProgressMeter* m_pCommunityProgressMeter = nullptr;
    KXGUILabel* m_pOfflineLabel = nullptr;
    KXGUIElement* m_pNextItemButton = nullptr;
    bool m_bWaitingOnServer = false;

    // Fired with the event, its backend copy and the building gift to buy.
    EventDispatcher<CommunityEvent*, std::shared_ptr<CirrantCommunityEvent>, GiftPtr>
        BuyButtonClickedEvent;

    ~KXGUICommunityEventScreen() override;
    void Awake() override;

    void SetupButtons();
    void LoadCategories(Session* pSession) override;
    platform::Routine BuildTabRoutine(std::string tabName) override;
    void UpdateCurrency();
    void HideTabTwoHack();
    void RefreshIndividualRewardTab();
    void RefreshCommunityRewardTab();

    // Gift ids, -1 for none: the first individual or community gift of the type not acquired,
    // and the last acquired community gift before the first one that is not.
    int32_t GetNextReward(const std::string& sType) const;
    int32_t GetNextCommunityReward(const std::string& sType) const;
    int32_t GetCurrentCommunityReward(const std::string& sType) const;
    static bool IsBuyingReward() {
        return _nBuyRewardBuildingID != -1 || _nBuyRewardRecipeID != -1;
    }

    void BuyNextRewardButtonClick();
    void BuyRewardConfirm(int32_t nCost);
    static void BuyRewardCancel();
    platform::Vector2 GetHardSpendButtonPosition() const;

    void HandleCirrantAquireGiftFinished(bool bSuccess, const std::shared_ptr<CirrantError>& pError,
                                         const std::shared_ptr<CirrantDictionary>& pData,
                                         const std::shared_ptr<CirrantContext>& pContext);
    void HandleCirrantSetValueFinished(bool bSuccess, const std::shared_ptr<CirrantError>& pError,
                                       const std::shared_ptr<CirrantDictionary>& pData,
                                       const std::shared_ptr<CirrantContext>& pContext);

    // The share of the bar: n equal segments, the k-th (from 0) filled by done / span.
    static float SegmentedProgress(int32_t k, int32_t n, double done, double span);

    // Registers the screen and its reward widget for object templates.
    static void RegisterComponentType();

  private:
    std::shared_ptr<CommunityEvent> ActiveEvent() const;
    std::shared_ptr<CirrantCommunityEvent> BackendEvent(const CommunityEvent& event) const;
    int32_t ValueHeld(const CommunityEvent& event) const;
    // The first gift of the type, in backend order, not acquired yet; -1 for none.
    int32_t FirstNotAcquired(const std::string& sType, bool community) const;
    // The widget of a slot: the one made before, or a copy of the template under the anchor.
    KXGUICommunityEventReward* SlotWidget(
        std::vector<std::shared_ptr<KXGUICommunityEventReward>>& made,
        const std::vector<platform::SceneObjectPtr>& anchors, size_t slot);
    void Unsubscribe(int& token, bool setValue);

    int setValueToken_ = 0;
    int aquireGiftToken_ = 0;
};

}  // namespace town
