/*
 * Ties the vendor window's class to the name "KXGUIVendorScreen" for object templates; renaming
 * the class does not change that string, so the two are kept in step by hand.
 */
#include "gui/screens/KXGUIVendorScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIVendorScreen::RegisterComponentType() {
    RegisterScreenType<KXGUIVendorScreen>("KXGUIVendorScreen");
}

void KXGUIVendorScreen::Setup(Session* session, const VendorDefinitionPtr& vendorDef) {}

void KXGUIVendorScreen::UpdateVendingInstanceSlots(Session* session) {}

void KXGUIVendorScreen::CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                                          SlotAction characterClicked) {}

}  // namespace town
