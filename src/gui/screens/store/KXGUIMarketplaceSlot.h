// One offer tile of the store: icon, name, price on the buy button, banners, description or
// production, number owned, and the locked, disabled, offline and owned looks; filled over four
// frames and shown when complete.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/KXMarketOffer.h"
#include "economy/costumes/CostumeManager.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

class Blueprint;
class EntityManager;
class KXGUIAtlasImage;
class KXGUILabel;
class KXGUIPulseButton;
class ResourceManager;
class RmtProduct;
class RmtStore;
class Session;

class KXGUIMarketplaceSlot : public KXGUIScrollListElement {
  public:
    using OfferEvent = EventDispatcher<KXMarketOffer*>;

    static constexpr int32_t MAX_SLOT_ICON_SIZE = 150;
    static constexpr int32_t MAX_LOCKED_SLOT_ICON_SIZE = 110;
    static constexpr int32_t MAX_COST_ICON_SIZE = 32;
    static constexpr int32_t MAX_REWARDS = 2;
    static constexpr int32_t REWARD_GAP_SIZE = 10;

    KXMarketOfferPtr offer;
    bool isDisabled = false;
    // The level that unlocks the offer, -1 for a quest; none when it is not locked.
    std::optional<int32_t> showLevelLock;

    KXGUIPulseButton* button = nullptr;
    std::optional<platform::Color> buttonDefaultColor;
    KXGUIAtlasImage* offerIcon = nullptr;
    KXGUILabel* offerNameLabel = nullptr;
    KXGUILabel* offerCostLabel = nullptr;
    KXGUIAtlasImage* offerCostIcon = nullptr;
    KXGUIElement* productionInfo = nullptr;
    KXGUILabel* productionTimeLabel = nullptr;
    KXGUIElement* rewardMarker = nullptr;
    KXGUIElement* ownedInfo = nullptr;
    KXGUILabel* numberOwnedLabel = nullptr;
    KXGUILabel* descriptionLabel = nullptr;
    KXGUILabel* salePercentLabel = nullptr;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // "Slot_{0}" with the offer's did.
    static std::string GetSessionActionId(const KXMarketOffer& offer);
    static std::string GetSessionActionId(int32_t did);

    void Setup(KXGUIElement* parent, const KXMarketOfferPtr& value, OfferEvent* offerClickedEvent,
               platform::Vector3 offset, bool disabled, std::optional<int32_t> levelLock,
               ResourceManager* resources, EntityManager* entities, CostumeManager* costumes,
               Session* session, RmtStore* store, bool isAd);
    // Shows or hides the own drawing of every element below the slot, inactive ones included.
    void SetVisibilityMode(bool visible);
    // Each criterion that is set replaces the verdict of those before; the quests, when set,
    // decide alone.
    static bool CheckCostumeUnlockCriteriaFullfilled(const CostumeManager::Costume& costume,
                                                     Session* session);
    void RemoveProductionInfo();
    void RemoveOwnedInfo();
    void RemoveDescriptionInfo();
    // The price label at the button's middle, its icon just left of it.
    void CenterBuyButtonContents();
    void Deactivate() override;

    // Whether the last set-up has run all four steps.
    bool SetupComplete() const { return setupComplete_; }

  private:
    platform::Routine SetupRoutine(KXMarketOfferPtr value, OfferEvent* offerClickedEvent,
                                   ResourceManager* resources, EntityManager* entities,
                                   CostumeManager* costumes, Session* session, RmtStore* store,
                                   bool isAd);
    void ShowIcon(const std::shared_ptr<Blueprint>& blueprint);
    void ShowPrice(ResourceManager* resources, const RmtProduct* product, bool isAd);
    void ShowOfferLook(ResourceManager* resources, EntityManager* entities,
                       CostumeManager* costumes, Session* session,
                       const std::shared_ptr<Blueprint>& blueprint, int32_t level);
    void Switch(const char* name, bool on);
    KXGUIElement* Child(const char* name) const;
    template <class T>
    T* ChildAs(const char* name) const {
        return dynamic_cast<T*>(Child(name));
    }

    std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> children_;
    bool rmtDisabled_ = false;
    bool setupComplete_ = false;
};

}  // namespace town
