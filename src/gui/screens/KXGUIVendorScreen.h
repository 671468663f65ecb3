// The vendor window: the building's offers in slots, with the residents who help.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "economy/vending/VendorDefinition.h"
#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class Session;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIVendorScreen : public KXGUIScreen {
  public:
    using SlotAction = std::function<void(int32_t)>;

    // The id of the slot picked last; none when none is.
    std::optional<int32_t> lastSelectedSlot;

    void Setup(Session* session, const VendorDefinitionPtr& vendorDef);
    // Redraws every slot from the building's offers.
    void UpdateVendingInstanceSlots(Session* session);
    void CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                           SlotAction characterClicked);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
