/*
 * Follows the craft running in a slot the building owns, by polling it each frame. UpdateInfo
 * looks the craft up and clears the widget when there is none. The first frame of a craft sets
 * pictures, button actions and the full rush price; later frames change only the time and the
 * prorated price, and only when the seconds left have changed. The activated flag separates the
 * two cases, and ClearSlot resets it so that the next craft is set up afresh.
 */
#include "gui/screens/crafting/ProductionSlotShellAvailable.h"

#include <algorithm>

#include "content/Cost.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/ContentFrames.h"
#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "services/ads/KXUpsightADManager.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

// The hard currency part of a cost; a null cost, or one without that currency, reads as 0.
int32_t PremiumAmount(const CostPtr& cost) {
    if (!cost || !cost->ResourceAmounts()) return 0;
    auto found = cost->ResourceAmounts()->find(ResourceManager::HARD_CURRENCY);
    return found == cost->ResourceAmounts()->end() ? 0 : found->second;
}

// Leaves a label alone when it already shows the text, as prorated prices often repeat from one
// second to the next.
void SetIfChanged(KXGUILabel* label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}

}  // namespace

ProductionSlotShellAvailable::ProductionSlotShellAvailable(KXGUIProductionSlot* coreWidget,
                                                           int32_t id)
    : ProductionSlotShell(coreWidget, id) {
    if (!core) return;
    // The base constructor hid the button. From here on ClearSlot and UpdateInfo switch it off and
    // on through SetActive.
    if (core->rushButton) core->rushButton->SetVisible(true);
    // The time label is still empty here, so the ad's caller tag has no slot name.
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    if (core->watchADButton && ads && ads->IsAdAvailable(kAdScope, "Accelerate_crafting_unknown"))
        core->watchADButton->SetVisible(true);
}

void ProductionSlotShellAvailable::UpdateInfo(BuildingEntity* producer, int32_t slot,
                                              const SlotHandler& rushHandler, Game* game,
                                              const SlotHandler& watchADHandler,
                                              bool isAdAvailable) {
    if (!core) return;
    if (!producer || !game || !game->craftManager) {
        if (!cleared) ClearSlot();
        return;
    }
    CraftingInstancePtr craft;
    // A shunting building crafts in its annexes, each using its own slot 0: row slot 2 reads slot
    // 0 of annex 2. Other buildings read their own slot 2. A slot past the annex list finds no
    // craft and is cleared.
    if (producer->ShuntsCrafting()) {
        std::shared_ptr<EntityList> annexes = producer->Annexes();
        if (annexes && slot >= 0 && slot < static_cast<int32_t>(annexes->size()) &&
            (*annexes)[slot])
            craft = game->craftManager->GetCraftingInstance((*annexes)[slot]->Id(), 0);
    } else {
        craft = game->craftManager->GetCraftingInstance(producer->Id(), slot);
    }
    // A rushed craft counts as gone at once, even if the manager still lists it.
    if (!craft || craft->rushed) {
        if (!cleared) ClearSlot();
        return;
    }
    // A craft of a recipe the content lost shows its time without a price.
    const CraftingRecipePtr recipe = game->craftManager->ContainsRecipe(craft->recipeId)
                                         ? game->craftManager->GetRecipeById(craft->recipeId)
                                         : nullptr;
    const uint64_t now = MVUtils::EpochTime();
    // A ready time already passed shows "0s", not a wrapped-around duration.
    const uint64_t left = craft->readyTimeUtc > now ? craft->readyTimeUtc - now : 0;
    // Many frames fall within one second; they end here. The activated test lets a new craft
    // through to its setup whatever was shown before.
    if (activated && static_cast<int64_t>(left) == shownSeconds) return;
    shownSeconds = static_cast<int64_t>(left);
    SetIfChanged(core->label, MVUtils::DurationToString(left));
    if (activated) {
        if (recipe && recipe->rushCost) {
            // With a craft time of 200 and 50 left the share is 0.25, so a quarter of the rush
            // cost is asked. The cap keeps the price from exceeding the full cost when more time
            // is left than the recipe takes, and a craft time of 0 avoids the division.
            const float share = recipe->craftTime > 0
                                    ? std::min(1.0f, static_cast<float>(left) /
                                                         static_cast<float>(recipe->craftTime))
                                    : 0.0f;
            SetIfChanged(core->rushCostLabel,
                         std::to_string(PremiumAmount(Cost::Prorate(recipe->rushCost, share))));
        }
        // Later frames must not reach the binding below: each AttachOnce brings a fresh flag,
        // which would let a second tap through.
        return;
    }
    if (core->icon && recipe && game->resourceManager) {
        const auto& resources = game->resourceManager->Resources();
        auto found = resources.find(recipe->productId);
        if (found != resources.end() && found->second && found->second->GetResourceTexture())
            ShowContentFrame(core->icon, *found->second->GetResourceTexture());
    }
    if (core->background) {
        core->background->SetTextureFromAtlas("ProductionSlotInUse.png");
        core->background->SetVisible(true);
    }
    if (core->rushButton) {
        // Undoes the SetActive(false) of ClearSlot.
        core->rushButton->SetActive(true);
        core->rushButton->SetSessionActionId(RushSessionActionId(slot, producer));
    }
    // Availability is read only while a craft is being set up, not on its later frames.
    if (isAdAvailable && core->watchADButton) {
        core->watchADButton->SetSessionActionId("");
        core->watchADButton->SetActive(true);
        core->ClearButtonActions(core->watchADButton);
        AttachOnce(core->watchADButton, watchADHandler, slot);
    }
    if (core->rushButton) {
        // Actions of the previous craft must go first, or one tap would run both.
        core->ClearButtonActions(core->rushButton);
        AttachOnce(core->rushButton, rushHandler, slot);
    }
    // The first frame of a craft shows the whole rush price; later frames prorate it.
    SetIfChanged(core->rushCostLabel,
                 std::to_string(PremiumAmount(recipe ? recipe->rushCost : nullptr)));
    activated = true;
    // Lets the end of this craft clear the widget again.
    cleared = false;
    // The next frame shows the prorated price even within the same second.
    shownSeconds = -1;
}

}  // namespace town
