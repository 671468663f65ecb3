/*
 * Registers the building progress dialog as a screen type for object templates. Both Setup
 * overloads accept their arguments without storing them, so neither onClose nor onRush is called
 * from here.
 */
#include "gui/screens/KXGUIProgressDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIProgressDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIProgressDialog>("KXGUIProgressDialog");
}

void KXGUIProgressDialog::Setup(const std::string& title, const std::string& description,
                                std::function<void()> onClose) {}

void KXGUIProgressDialog::Setup(const std::string& title, const std::string& description,
                                std::function<void()> onClose, int32_t timeLeft,
                                const CostPtr& rushCost, std::function<void()> onRush) {}

}  // namespace town
