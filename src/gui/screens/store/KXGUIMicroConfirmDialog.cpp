#include "gui/screens/store/KXGUIMicroConfirmDialog.h"

#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUIShadowedLabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIMicroConfirmDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIMicroConfirmDialog"))
        platform::ComponentRegistry::Register<KXGUIMicroConfirmDialog>("KXGUIMicroConfirmDialog");
}

void KXGUIMicroConfirmDialog::SetHardAmount(int32_t amount) {
    if (auto hardAmountLabel = std::dynamic_pointer_cast<KXGUILabel>(FindChild("amount")))
        hardAmountLabel->SetText(std::to_string(amount) + "?");
}

}  // namespace town
