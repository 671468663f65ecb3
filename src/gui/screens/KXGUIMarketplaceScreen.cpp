/*
 * Registers the store screen for object templates and answers the tabbed dialog's questions with
 * empty values: a default rectangle and size, and a null slot that callers must expect.
 */
#include "gui/screens/KXGUIMarketplaceScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIMarketplaceScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIMarketplaceScreen>("KXGUIMarketplaceScreen");
}

void KXGUIMarketplaceScreen::LocalizeInitialLabel() {}

void KXGUIMarketplaceScreen::LoadCategories(Session* value) {}

platform::Rect KXGUIMarketplaceScreen::CalculateTabContentsSize(const std::string& tabName) {
    return {};
}

// The co_return makes this a coroutine that finishes without waiting for a frame.
platform::Routine KXGUIMarketplaceScreen::BuildTabRoutine(std::string tabName) { co_return; }

KXGUIMarketplaceScreen::SlotPtr KXGUIMarketplaceScreen::MakeSlot() { return nullptr; }

platform::Vector2 KXGUIMarketplaceScreen::GetSlotSize() { return {}; }

}  // namespace town
