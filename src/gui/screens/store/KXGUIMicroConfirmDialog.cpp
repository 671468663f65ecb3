/*
 * Finds the amount label when the screen wakes and rewrites its text on each SetHardAmount call; a
 * call before Awake, or without that child, changes nothing, and a second type registration is
 * skipped.
 */
#include "gui/screens/store/KXGUIMicroConfirmDialog.h"

#include <string>

#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIMicroConfirmDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIMicroConfirmDialog"))
        platform::ComponentRegistry::Register<KXGUIMicroConfirmDialog>("KXGUIMicroConfirmDialog");
}

void KXGUIMicroConfirmDialog::Awake() {
    KXGUIScreen::Awake();
    hardAmountLabel = FindChildAs<KXGUILabel>("amount");
}

void KXGUIMicroConfirmDialog::SetHardAmount(int32_t amount) {
    if (hardAmountLabel) hardAmountLabel->SetText(std::to_string(amount) + "?");
}

}  // namespace town
