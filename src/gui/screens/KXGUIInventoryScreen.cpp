/*
 * Registers the inventory screen under its class name; its tab and slot overrides supply no
 * content.
 */
#include "gui/screens/KXGUIInventoryScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIInventoryScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIInventoryScreen>("KXGUIInventoryScreen");
}

void KXGUIInventoryScreen::LoadCategories(Session* value) {}

platform::Rect KXGUIInventoryScreen::CalculateTabContentsSize(const std::string& tabName) {
    return {};
}

// Being a coroutine, it still hands back a Routine, which finishes without building anything.
platform::Routine KXGUIInventoryScreen::BuildTabRoutine(std::string tabName) { co_return; }

// The slot is null, so a caller must check it before use.
KXGUIInventoryScreen::SlotPtr KXGUIInventoryScreen::MakeSlot() { return nullptr; }

platform::Vector2 KXGUIInventoryScreen::GetSlotSize() { return {}; }

}  // namespace town
