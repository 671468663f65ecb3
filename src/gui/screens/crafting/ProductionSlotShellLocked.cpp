/*
 * Shows a lock and, when the purchase feature is on, a button with the price in hard currency. The
 * constructor sets the look; the tap is bound by the first UpdateInfo, as the handler and the
 * producer arrive only there. After that the activated flag turns further calls into no-ops.
 */
#include "gui/screens/crafting/ProductionSlotShellLocked.h"

#include "content/ResourceManager.h"
#include "economy/features/FeatureManager.h"
#include "gamestate/Game.h"
#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

namespace {

bool PurchaseAllowed(const Game* game) {
    // Without a game or feature manager, buying counts as switched off.
    return game && game->featureManager &&
           game->featureManager->CheckFeature(ProductionSlotShell::kPurchaseFeature);
}

int32_t PremiumAmount(const CostPtr& cost) {
    // A missing cost, or one without hard currency, is shown as 0.
    if (!cost || !cost->ResourceAmounts()) return 0;
    auto found = cost->ResourceAmounts()->find(ResourceManager::HARD_CURRENCY);
    return found == cost->ResourceAmounts()->end() ? 0 : found->second;
}

}  // namespace

ProductionSlotShellLocked::ProductionSlotShellLocked(KXGUIProductionSlot* coreWidget,
                                                     const CostPtr& purchaseCost, int32_t id,
                                                     Game* game)
    : ProductionSlotShell(coreWidget, id) {
    if (!core) return;
    if (core->background) {
        core->background->SetTextureFromAtlas("StoreLock.png");
        core->background->SetVisible(true);
    }
    // Otherwise the button stays hidden and the price empty, as the base constructor left them.
    if (PurchaseAllowed(game)) {
        if (core->rushButton) {
            core->rushButton->SetVisible(true);
            core->rushButton->SetActive(true);
        }
        if (core->rushCostLabel)
            core->rushCostLabel->SetText(std::to_string(PremiumAmount(purchaseCost)));
    }
    activated = false;
}

void ProductionSlotShellLocked::UpdateInfo(BuildingEntity* producer, int32_t slot,
                                           const SlotHandler& rushHandler, Game* game,
                                           const SlotHandler&, bool) {
    // Binding again each frame would renew the one-tap flag, and a second tap could buy again.
    if (activated || !core) return;
    if (core->rushButton) {
        // Done even when buying is off, so that no action of the widget's earlier use survives.
        core->ClearButtonActions(core->rushButton);
        if (PurchaseAllowed(game)) {
            AttachOnce(core->rushButton, rushHandler, slot);
            core->rushButton->SetActive(true);
        }
        core->rushButton->SetSessionActionId(RushSessionActionId(slot, producer));
    }
    activated = true;
}

}  // namespace town
