/*
 * Shows one ingredient of a recipe as an icon with text beside it. Create builds the widget from
 * its template, finds the children and hands over to Setup, which chooses between two layouts. A
 * currency gets a fixed row that is never refreshed; another resource gets an owned count against
 * the price, which Update keeps current through RefreshOwned. Both layouts are measured from
 * startingUIPosition, the icon's place in the template.
 */
#include "gui/screens/crafting/KXGUICraftingIngredient.h"

#include <algorithm>
#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "gui/screens/ContentFrames.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

namespace {

void Place(KXGUIElement* element, float x, const platform::Vector3& at) {
    if (element) element->tform()->SetLocalPosition({x, at.y, at.z});
}

}  // namespace

void KXGUICraftingIngredient::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    // Create comes through here each time, so a type already registered is left alone.
    if (platform::ComponentRegistry::Find("KXGUICraftingIngredient")) return;
    platform::ComponentRegistry::Register<KXGUICraftingIngredient>("KXGUICraftingIngredient")
        .Inherit<KXGUIElement>();
}

std::shared_ptr<KXGUICraftingIngredient> KXGUICraftingIngredient::Create(
    const ResourceManager* resMgr, KXGUIElement* parent, int32_t id, int32_t price,
    platform::Vector3 offset) {
    // The type has to be known before the template is instantiated, or the copy could not carry
    // this component. A missing template, copy or component gives null.
    RegisterComponentType();
    auto widget = platform::Resources::Load<platform::ObjectTemplate>(kTemplate);
    if (!widget) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(widget);
    std::shared_ptr<KXGUICraftingIngredient> ingredient =
        copy ? copy->GetComponent<KXGUICraftingIngredient>() : nullptr;
    if (!ingredient) return nullptr;
    ingredient->resourceIcon = ingredient->FindChildAs<KXGUIAtlasImage>("icon");
    ingredient->resourceCost = ingredient->FindChildAs<KXGUILabel>("cost_label");
    ingredient->resourceOwned = ingredient->FindChildAs<KXGUILabel>("owned_label");
    // Recorded before Setup moves the icon; a later Setup then still lays out from the template's
    // position and not from a shifted one.
    if (ingredient->resourceIcon)
        ingredient->startingUIPosition = ingredient->resourceIcon->tform()->localPosition();
    ingredient->Setup(resMgr, parent, id, price, offset);
    return ingredient;
}

void KXGUICraftingIngredient::Setup(const ResourceManager* resMgr, KXGUIElement* parent, int32_t id,
                                    int32_t price, platform::Vector3 offset) {
    // Kept as a bare pointer and queried from Update, so the manager must outlive the widget or
    // its next Setup.
    resourceManager = resMgr;
    resourceId = id;
    cost = price;
    // A count of -1 matches no real stock, so the first RefreshOwned writes and places the labels.
    shownOwned = -1;
    SetParent(parent);
    // The offset is local to the parent, hence set after it.
    tform()->SetLocalPosition(offset);
    if (resourceIcon && resMgr) {
        const auto& resources = resMgr->Resources();
        auto found = resources.find(id);
        if (found != resources.end() && found->second && found->second->GetResourceTexture())
            ShowContentFrame(resourceIcon, *found->second->GetResourceTexture());
    }
    const bool currency =
        id == ResourceManager::SOFT_CURRENCY || id == ResourceManager::HARD_CURRENCY;
    if (currency) {
        update = false;
        if (resourceOwned) {
            // Each text is set before its width is read, because the next element's position
            // depends on it. The row runs label, price, icon: a label 40 wide puts the price 44
            // pixels to the right of the start.
            resourceOwned->SetText(Language::Get("!!PREFAB_COSTS"));
            resourceOwned->SetColor(sufficientColor);
        }
        if (resourceCost) resourceCost->SetText(std::to_string(price));
        const float ownedX = startingUIPosition.x;
        Place(resourceOwned, ownedX, startingUIPosition);
        const float costX = ownedX + ((resourceOwned ? resourceOwned->Width() : 0) + 4.0f) *
                                         ZNSprite::kUnitsPerPixel;
        Place(resourceCost, costX, startingUIPosition);
        Place(resourceIcon,
              costX + ((resourceCost ? resourceCost->Width() : 0) + GAP_SIZE) *
                          ZNSprite::kUnitsPerPixel,
              startingUIPosition);
        return;
    }
    update = true;
    // Only the text is set here. RefreshOwned places this label, as its position depends on the
    // width of the owned count.
    if (resourceCost) resourceCost->SetText("/" + std::to_string(price));
    Place(resourceIcon, startingUIPosition.x, startingUIPosition);
    RefreshOwned();
}

void KXGUICraftingIngredient::RefreshOwned() {
    if (!resourceManager) return;
    // The count is capped at the price: for a cost of 5, a stock of 3 reads 3/5 in the
    // insufficient colour and a stock of 12 reads 5/5 in the sufficient one.
    const int32_t shown = std::min(cost, resourceManager->Query(resourceId));
    // Called every frame, so an unchanged count ends here without new text or layout; a stock
    // falling from 12 to 9 at cost 5 changes nothing.
    if (shown == shownOwned) return;
    shownOwned = shown;
    if (resourceOwned) {
        resourceOwned->SetText(std::to_string(shown));
        resourceOwned->SetColor(shown < cost ? insufficientColor : sufficientColor);
    }
    const float iconWidth = resourceIcon ? static_cast<float>(resourceIcon->Width()) : 0.0f;
    // The order here is icon, owned count, price. A count that gains a digit pushes the price to
    // the right, so both are placed anew after each change.
    const float ownedX = startingUIPosition.x + (iconWidth + GAP_SIZE) * ZNSprite::kUnitsPerPixel;
    Place(resourceOwned, ownedX, startingUIPosition);
    Place(resourceCost,
          ownedX + ((resourceOwned ? resourceOwned->Width() : 0) + TEXT_SPACING) *
                       ZNSprite::kUnitsPerPixel,
          startingUIPosition);
}

void KXGUICraftingIngredient::Update() {
    if (update) RefreshOwned();
}

}  // namespace town
