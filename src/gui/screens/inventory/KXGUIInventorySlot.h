// One slot of the inventory: a stored building or an unlocked movie with its picture, name,
// short text and the button that takes it out or plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/KXInventoryItem.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "platform/engine/Vector3.h"

namespace town::platform {
class ObjectTemplate;
}

namespace town {

class KXGUIAtlasImage;
class KXGUIElement;
class KXGUILabel;
class Session;

class KXGUIInventorySlot : public KXGUIScrollListElement {
  public:
    using ItemEvent = EventDispatcher<KXInventoryItem*>;

    static constexpr const char* SLOT_TEMPLATE = "Prefabs/GUI/Widgets/InventorySlot";
    static constexpr int32_t GAP_SIZE = 6;
    static constexpr int32_t MAX_SLOT_ICON_SIZE = 150;
    static constexpr int32_t MAX_REWARDS = 2;
    static constexpr int32_t REWARD_GAP_SIZE = 10;

    // Kept from the design; nothing reads it.
    bool needsToBeDeleted = false;
    KXGUIAtlasImage* iconImage = nullptr;
    KXGUILabel* titleLabel = nullptr;
    KXGUILabel* descriptionLabel = nullptr;
    KXGUIElement* productionInfo = nullptr;
    KXGUILabel* productionTimeLabel = nullptr;
    KXGUIElement* rewardMarker = nullptr;
    KXGUILabel* buttonLabel = nullptr;
    KXGUIElement* ownedInfo = nullptr;
    KXGUILabel* numberOwnedLabel = nullptr;
    // The item shown; its button fires the item's event with it.
    KXInventoryItemPtr item;

    // The slots made so far in this process; each new slot's name carries the count.
    static inline int32_t slotCount = 0;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // A copy of the slot template (the screen's, else the one at SLOT_TEMPLATE) named
    // "InventorySlot_" + slotCount (then counted) under the main GUI view; null when the
    // template gives no slot.
    static std::shared_ptr<KXGUIInventorySlot> MakeInventorySlot(
        std::shared_ptr<platform::ObjectTemplate> slotTemplate = nullptr);
    // "InventorySlot_" + the entity's definition id, or + the display name without an entity:
    // the slot's name and guidance id.
    static std::string CalculateSlotName(const KXInventoryItem& invItem);

    // Fills the slot for the item under the anchor at the offset; its button fires the event.
    void Setup(Session* session, KXGUIElement* anchor, KXInventoryItemPtr invItem,
               ItemEvent* itemClickedEvent, platform::Vector3 offset);
    void RemoveProductionInfo();
    void RemoveOwnedInfo();
    void RemoveDescriptionInfo();
    // The button's action dropped and the reward widgets handed back to their pool.
    void Deactivate() override;

  private:
    void FindParts();
    void ShowIcon();
    void ShowMovie();
    void ShowBuilding(Session* session);
};

}  // namespace town
