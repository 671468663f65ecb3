/*
 * Registers the daily bonus dialog's type under its class name.
 */
#include "gui/screens/KXGUIDailyBonusDialog.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUIDailyBonusDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIDailyBonusDialog>("KXGUIDailyBonusDialog");
}

}  // namespace town
