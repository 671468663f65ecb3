// The store: one tab per market category of the catalog, a scrolling row of offer slots per tab,
// the order, locks and scroll target of a tab's offers, and the store impressions of a visit.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/KXMarketOffer.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUITabbedScrollableDialog.h"
#include "platform/engine/Vector2.h"

namespace town::platform {
class ObjectTemplate;
}

namespace town {

class Catalog;
class CostumeManager;
class EntityManager;
class KXGUIAtlasImage;
class KXGUIElement;
class KXMarketCategory;
class ResourceManager;
class RmtStore;

class KXGUIMarketplaceScreen : public KXGUITabbedScrollableDialog {
  public:
    // The offers whose slots were visible together, and how long that set stayed current.
    class StoreImpression;

    // The slot action the scroll region keeps for one offer.
    using SlotAction = std::function<void(KXGUIScrollListElement*)>;

    // Set in the screen template.
    std::shared_ptr<platform::ObjectTemplate> slotTemplate;
    // Fired with the offer whose buy button was tapped.
    EventDispatcher<KXMarketOffer*> OfferClickedEvent;
    // Identity -> offer, in catalog order; built by LoadCategories.
    std::map<int32_t, KXMarketOfferPtr> offers;
    KXGUIAtlasImage* infoWindow = nullptr;
    int32_t slotNameCounter = 0;
    // The catalog the tabs come from; the game's when none is given.
    Catalog* catalog = nullptr;

    std::vector<std::shared_ptr<StoreImpression>> m_pStoreImpressions;
    std::shared_ptr<StoreImpression> m_pPreviousImpression;
    int32_t m_nStoreImpressionIndex = -1;
    bool m_bImpressionScheduled = false;

    KXGUIMarketplaceScreen();
    ~KXGUIMarketplaceScreen() override;

    // Registers the screen and its slot for object templates.
    static void RegisterComponentType();

    // The title label in the current language.
    void LocalizeInitialLabel();
    // The tabbed base's managers, categories and tabs, then the info window and its text.
    void SetManagers(Session* value) override;
    void LoadCategories(Session* value) override;
    // A "target_store_tab" posted for this visit wins over the tapped tab; a name the bar has
    // no button for is warned about and the first tab is shown instead.
    void BuildTabForButton(KXGUITabButton* tab) override;
    platform::Routine BuildTabRoutine(std::string tabName) override;
    // The tab's slot actions in their order: limited first, ordinary in the middle, offers at
    // their limit behind; ends the region's load scrolled to "target_store_did" when posted.
    void LoadSlotInfo(const KXMarketCategory& tabCategory, KXGUIElement* anchor);
    platform::Rect CalculateTabContentsSize(const std::string& tabName) override;
    SlotPtr MakeSlot() override;
    platform::Vector2 GetSlotSize() override;
    platform::Bounds TotalBounds() override;
    float GetMainWindowZ();
    SlotAction SetupSlotClosure(KXGUIElement* anchor, const KXMarketOfferPtr& offer,
                                EventDispatcher<KXMarketOffer*>* offerClickedEvent,
                                platform::Vector3 offset, bool isDisabled,
                                std::optional<int32_t> minLevelToShow, ResourceManager* resources,
                                EntityManager* entities, CostumeManager* costumes, Session* session,
                                RmtStore* store, bool isAd);

    // Impressions: listeners hooked once at start-up.
    void Start() override;
    void UpdateStoreImpressions(KXGUIScreen* screen, Session* value);
    // A new impression of the visible offers; false without a slot list or when it equals the
    // last one.
    bool AddStoreImpression();
    // Sends the visit's impressions and starts an empty list.
    void FlushStoreImpressions();
    void Deactivate() override;

  private:
    // The slot template's size, read once.
    std::optional<platform::Vector2> slotSize_;
    // Scratch lists reused by AddStoreImpression, so an unchanged view allocates nothing.
    std::vector<SlotPtr> visibleScratch_;
    std::vector<KXMarketOfferPtr> offersScratch_;
    bool impressionsHooked_ = false;
};

}  // namespace town
