/*
 * Fills and empties the panel that shows one crafting recipe. Init has to run first: it finds the
 * child elements, measures the ingredient area and makes one ingredient widget to learn its width.
 * Setup begins with ResetIngredientArea, so it can be called again for the same or another recipe,
 * and then places the widgets TakeIngredient hands out. Ingredient widgets move between two stacks
 * owned by the panel, while the reward widget comes from a pool held by its own class.
 */
#include "gui/screens/crafting/KXGUICraftingRecipeDialog.h"

#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/crafting/KXGUICraftingIngredient.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

namespace {

constexpr float kFirstColumn = 0.55f;
constexpr float kDepth = -0.1f;

}  // namespace

void KXGUICraftingRecipeDialog::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    KXGUICraftingIngredient::RegisterComponentType();
    if (platform::ComponentRegistry::Find("KXGUICraftingRecipeDialog")) return;
    platform::ComponentRegistry::Register<KXGUICraftingRecipeDialog>("KXGUICraftingRecipeDialog")
        .Inherit<KXGUIElement>();
}

// Children are looked up by name and may be absent, so the other methods test these pointers
// before use. The area's size is kept in pixels, and Setup converts it to local units.
void KXGUICraftingRecipeDialog::Init() {
    nameLabel = FindChildAs<KXGUILabel>("name_label");
    cookTimeLabel = FindChildAs<KXGUILabel>("time_label");
    cookTimeIcon = FindChildAs<KXGUIAtlasImage>("timer_icon");
    topSecretTreatment = FindChild("top_secret_treatment").get();
    rewardMarker = FindChild("reward_marker").get();
    ingredientAreaImage = FindChildAs<KXGUIAtlasImage>("ingredient_area");
    if (topSecretTreatment) topSecretTreatment->SetVisible(false);
    if (ingredientAreaImage)
        ingredientAreaDimensions = {static_cast<float>(ingredientAreaImage->Width()),
                                    static_cast<float>(ingredientAreaImage->Height())};
    craftingIngredientTemplate =
        platform::Resources::Load<platform::ObjectTemplate>(KXGUICraftingIngredient::kTemplate);
    if (!craftingIngredientTemplate) return;
    // The widget width is the template's own sprite's (its icon's where it has none): one widget
    // made now also warms the free stack.
    if (auto first = KXGUICraftingIngredient::Create(nullptr, this, 0, 0, {})) {
        if (const auto backing = first->sceneObject()->GetComponent<ZNSprite>())
            ingredientWidgetWidth = backing->size.x;
        else
            ingredientWidgetWidth =
                first->resourceIcon ? static_cast<float>(first->resourceIcon->Width()) : 0.0f;
        // This widget was set up with no manager, id 0 and price 0, so it stays hidden until
        // TakeIngredient gives it real values.
        first->SetActive(false);
        emptyIngredientPool.push_back(first);
    }
}

// Reuses the widget freed last, or makes one when the free stack is empty. It hangs under the
// ingredient area, or under the panel itself if that image is absent.
std::shared_ptr<KXGUICraftingIngredient> KXGUICraftingRecipeDialog::TakeIngredient(
    const ResourceManager* resMgr, int32_t resourceId, int32_t price, platform::Vector3 offset) {
    std::shared_ptr<KXGUICraftingIngredient> widget;
    if (!emptyIngredientPool.empty()) {
        widget = emptyIngredientPool.back();
        emptyIngredientPool.pop_back();
        widget->MuteButtons(false);
        widget->Setup(resMgr,
                      ingredientAreaImage ? static_cast<KXGUIElement*>(ingredientAreaImage) : this,
                      resourceId, price, offset);
        widget->SetActive(true);
    } else {
        widget = KXGUICraftingIngredient::Create(
            resMgr, ingredientAreaImage ? static_cast<KXGUIElement*>(ingredientAreaImage) : this,
            resourceId, price, offset);
    }
    // A null widget stays off the in-use stack, since ResetIngredientArea uses the entries without
    // a test.
    if (widget) activeIngredientPool.push_back(widget);
    return widget;
}

void KXGUICraftingRecipeDialog::Setup(const CraftingRecipe& recipe,
                                      const ResourceManager* resourceManager) {
    if (nameLabel) nameLabel->SetText(Language::Get(recipe.recipeName.value_or("")));
    if (cookTimeLabel) cookTimeLabel->SetText(MVUtils::DurationToString(recipe.craftTime));
    if (cookTimeIcon) cookTimeIcon->SetActive(true);
    // Earlier widgets go back before new ones are taken; without this a second call would lay its
    // widgets over those of the first.
    ResetIngredientArea();
    // Each link from product to reward summary may be missing, in which case no reward is shown
    // and the ingredients are still laid out.
    if (resourceManager && rewardMarker) {
        const auto& resources = resourceManager->Resources();
        auto product = resources.find(recipe.productId);
        const RewardDefinitionPtr definition =
            product != resources.end() && product->second ? product->second->Reward() : nullptr;
        const RewardPtr summary = definition ? definition->Summary() : nullptr;
        if (summary && summary->ResourceAmounts() && !summary->ResourceAmounts()->empty()) {
            // One entry is shown, the first in the container's own order, even when the product
            // earns several resources.
            const auto& [did, amount] = *summary->ResourceAmounts()->begin();
            auto earned = resources.find(did);
            std::string texture;
            if (earned != resources.end() && earned->second && earned->second->GetResourceTexture())
                texture = *earned->second->GetResourceTexture();
            std::shared_ptr<KXGUIRewardWidget> widget =
                KXGUIRewardWidget::widgetsPool
                    ? KXGUIRewardWidget::widgetsPool->Create(&KXGUIRewardWidget::Alloc)
                    : KXGUIRewardWidget::Alloc();
            // A pooled widget whose object went with an earlier scene is not used again.
            if (widget && (!widget->sceneObject() || widget->sceneObject()->IsDestroyPending()))
                widget = KXGUIRewardWidget::Alloc();
            if (widget) {
                // ResetIngredientArea switches the whole object tree off before release, so the
                // whole tree is switched on here.
                widget->sceneObject()->SetActiveRecursively(true);
                widget->DetailedSetup(nullptr, rewardMarker, 0.0f, texture, amount,
                                      Language::Get("!!PREFAB_EARNS"));
                widget->tform()->SetLocalScale({0.85f, 0.85f, 0.85f});
                if (widget->label) widget->label->SetColor(rewardColor);
                if (widget->prefixLabel) widget->prefixLabel->SetColor(rewardColor);
                rewardWidgets.push_back(widget);
            }
        }
    }
    const auto* amounts = recipe.cost && recipe.cost->ResourceAmounts()
                              ? recipe.cost->ResourceAmounts().get()
                              : nullptr;
    const size_t n = amounts ? amounts->size() : 0;
    const float W = ingredientAreaDimensions.x;
    const float H = ingredientAreaDimensions.y;
    const float iw = cookTimeIcon ? static_cast<float>(cookTimeIcon->Width()) : 0.0f;
    const float ih = cookTimeIcon ? static_cast<float>(cookTimeIcon->Height()) : 0.0f;
    // Distance between the two columns in local units: a widget 98 pixels wide plus the gap of 2
    // gives 100 pixels, times the unit scale.
    const float step = (ingredientWidgetWidth + 2.0f) * ZNSprite::kUnitsPerPixel;
    // With no ingredients, or with more than six, no ingredient widget is placed.
    if (n >= 1 && n <= 6) {
        size_t index = 0;
        for (const auto& [did, amount] : *amounts) {
            platform::Vector3 at;
            if (n == 1) {
                // A single ingredient is centred in the area's width less half the timer icon's: W
                // 200 and iw 40 give x 90 in pixels.
                at = {(W - iw / 2.0f) / 2.0f * ZNSprite::kUnitsPerPixel,
                      -H / 2.0f * ZNSprite::kUnitsPerPixel, kDepth};
                if (recipe.productId == kSecretProduct) {
                    if (topSecretTreatment) topSecretTreatment->SetVisible(true);
                    at.y -= 0.5f;
                }
            } else if (n == 2) {
                at = {kFirstColumn + static_cast<float>(index) * step,
                      -H / 2.0f * ZNSprite::kUnitsPerPixel, kDepth};
            } else {
                // Rows count from 1, so the first lies a full step below the top. With H 120 and
                // ih 20, three or four ingredients use rows at -50 and -100 pixels, and five or
                // six use about -36.7, -73.3 and -110. Index 3 falls in row 2, right column.
                const float rowStep = n <= 4 ? -(H - ih) / 2.0f * ZNSprite::kUnitsPerPixel
                                             : -(H - ih / 2.0f) / 3.0f * ZNSprite::kUnitsPerPixel;
                const float row = static_cast<float>(index / 2 + 1);
                at = {kFirstColumn + static_cast<float>(index % 2) * step, row * rowStep, kDepth};
            }
            TakeIngredient(resourceManager, did, amount, at);
            ++index;
        }
    }
    SetActive(true);
}

void KXGUICraftingRecipeDialog::ResetIngredientArea() {
    if (topSecretTreatment) topSecretTreatment->SetVisible(false);
    for (const auto& widget : rewardWidgets) {
        // Detached before release, as the pool may hand the widget to another owner that must not
        // find it under this panel.
        widget->SetTransformParent(static_cast<platform::Transform*>(nullptr));
        widget->sceneObject()->SetActiveRecursively(false);
        if (KXGUIRewardWidget::widgetsPool) KXGUIRewardWidget::widgetsPool->Release(widget);
    }
    rewardWidgets.clear();
    while (!activeIngredientPool.empty()) {
        std::shared_ptr<KXGUICraftingIngredient> widget = activeIngredientPool.back();
        activeIngredientPool.pop_back();
        widget->SetActive(false);
        widget->SetTransformParent(static_cast<platform::Transform*>(nullptr));
        emptyIngredientPool.push_back(widget);
    }
}

// Blanks the panel but leaves it active; Setup turns the timer icon back on.
void KXGUICraftingRecipeDialog::Deselect() {
    ResetIngredientArea();
    if (nameLabel) nameLabel->SetText("");
    if (cookTimeLabel) cookTimeLabel->SetText("");
    if (cookTimeIcon) cookTimeIcon->SetActive(false);
}

void KXGUICraftingRecipeDialog::Deactivate() {
    ResetIngredientArea();
    SetActive(false);
}

}  // namespace town
