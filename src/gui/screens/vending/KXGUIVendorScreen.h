// The vendor window: twelve general offers and the special one, the selected offer's
// description and price, the restock timer and the residents working at the stall.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "economy/vending/VendingInstance.h"
#include "economy/vending/VendorDefinition.h"
#include "economy/vending/VendorStock.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUICharacterArrowList;
class KXGUILabel;
class KXGUIVendorSlot;
class Session;
class VendingDecorator;

class KXGUIVendorScreen : public KXGUIScreen {
  public:
    using SlotAction = std::function<void(int32_t)>;

    static constexpr float SLOT_GAP = 8.0f;
    static constexpr int32_t SLOT_ROW_NUMBER_MAX = 4;
    static constexpr int32_t MAX_VENDOR_SLOTS = 12;
    static constexpr float CURRENCY_ICON_GAP = 5.0f;

    // Kept while the screen is cached, so the next visit selects the same slot again.
    int32_t lastSelectedSlotID = 0;
    KXGUIVendorSlot* lastSelectedSlot = nullptr;
    KXGUIButton* skipButton = nullptr;
    KXGUIElement* slotMarker = nullptr;
    // The general slots in id order, then the special slot.
    std::vector<KXGUIVendorSlot*> slotRefs;
    KXGUILabel* itemDescription = nullptr;
    KXGUILabel* itemName = nullptr;
    KXGUILabel* itemCost = nullptr;
    KXGUILabel* stockLabel = nullptr;
    KXGUILabel* restockTimer = nullptr;
    KXGUIAtlasImage* itemIcon = nullptr;
    KXGUIAtlasImage* itemCostIcon = nullptr;
    KXGUIButton* buyButton = nullptr;
    KXGUIElement* descriptionGroup = nullptr;
    std::optional<float> descriptionIconSize;
    std::optional<float> slotIconSize;
    std::optional<float> specialSlotIconSize;
    std::optional<float> itemCostIconSize;
    VendingDecorator* vendingEntity = nullptr;
    KXGUICharacterArrowList* m_pTaskCharacterList = nullptr;

    // Registers the class for object templates.
    static void RegisterComponentType();

    void Setup(Session* session, const VendorDefinitionPtr& vendorDef);
    void CreateVendingInstanceSlots(Session* session);
    void ClearVendingSlots();
    // Redraws every slot and the description from the building's offers.
    void UpdateVendingInstanceSlots(Session* session);
    void UpdateItemDescription(Session* session, const VendorStock& stock,
                               const VendingInstance& instance);
    void HighlightSlot(Session* session, KXGUIVendorSlot* slot);
    void CreateNonScrollUI(const std::vector<int32_t>& pTaskCharacterDIDs,
                           SlotAction pTaskCharacterClicked);
    platform::Vector2 GetRestockRushPosition();
    platform::Vector2 GetBuyButtonPosition();
    // The offer a slot id shows: the general one of that id, else the special one. A general
    // slot's id beyond the vendor's offers shows nothing: the special offer is the special
    // slot's alone.
    VendingInstancePtr OfferForSlot(int32_t slotId, bool specialSlot) const;
    // The offer of the selected slot; none without a selection.
    VendingInstancePtr SelectedOffer() const;

    void Update() override;
    void Deactivate() override;

  private:
    void BindChildren();
    VendorStockPtr StockOf(const VendingInstance& offer) const;
    bool IsSpecialSlot(const KXGUIVendorSlot* slot) const;
    // The restock timer's text, set only when it changed.
    void ShowRestockTime();
};

}  // namespace town
