/*
 * Shows a lock for a slot that cannot be bought; the constructor does all the work, since
 * UpdateInfo is empty.
 */
#include "gui/screens/crafting/ProductionSlotShellUnavailable.h"

#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"

namespace town {

ProductionSlotShellUnavailable::ProductionSlotShellUnavailable(KXGUIProductionSlot* coreWidget,
                                                               int32_t id)
    : ProductionSlotShell(coreWidget, id) {
    if (!core) return;
    if (core->rushButton) core->rushButton->SetVisible(false);
    // The base constructor hid the background, so it has to be made visible again.
    if (core->background) {
        core->background->SetTextureFromAtlas("StoreLock.png");
        core->background->SetVisible(true);
    }
    activated = false;
}

}  // namespace town
