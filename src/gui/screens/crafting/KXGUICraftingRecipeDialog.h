// The crafting window's panel of the selected recipe: name, craft time, what the product
// earns and one widget per ingredient, the widgets kept in a free and an in-use stack.
#pragma once

#include <memory>
#include <vector>

#include "economy/crafting/CraftingRecipe.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace town {

namespace platform {
class ObjectTemplate;
}

class KXGUIAtlasImage;
class KXGUICraftingIngredient;
class KXGUILabel;
class KXGUIRewardWidget;
class ResourceManager;

class KXGUICraftingRecipeDialog : public KXGUIElement {
  public:
    static constexpr int32_t MAX_REWARDS = 1;
    static constexpr float REWARD_GAP_SIZE = 10.0f;
    static constexpr platform::Color rewardColor{0.384f, 0.133f, 0.09f, 0.5f};
    // A one-ingredient product shown under the secret overlay.
    static constexpr int32_t kSecretProduct = 90;

    // The ingredient widget's template, loaded by Init; without it the panel shows no
    // ingredients.
    std::shared_ptr<platform::ObjectTemplate> craftingIngredientTemplate;
    KXGUILabel* nameLabel = nullptr;
    KXGUILabel* cookTimeLabel = nullptr;
    KXGUIAtlasImage* cookTimeIcon = nullptr;
    KXGUIElement* topSecretTreatment = nullptr;
    KXGUIElement* rewardMarker = nullptr;
    KXGUIAtlasImage* ingredientAreaImage = nullptr;
    float ingredientWidgetWidth = 0.0f;
    platform::Vector2 ingredientAreaDimensions;
    std::vector<std::shared_ptr<KXGUICraftingIngredient>> emptyIngredientPool;
    std::vector<std::shared_ptr<KXGUICraftingIngredient>> activeIngredientPool;

    // Registers the class for object templates.
    static void RegisterComponentType();

    void Init();
    void Setup(const CraftingRecipe& recipe, const ResourceManager* resourceManager);
    void ResetIngredientArea();
    void Deselect();
    void Deactivate();

  private:
    std::shared_ptr<KXGUICraftingIngredient> TakeIngredient(const ResourceManager* resMgr,
                                                            int32_t resourceId, int32_t price,
                                                            platform::Vector3 offset);
    std::vector<std::shared_ptr<KXGUIRewardWidget>> rewardWidgets;
};

}  // namespace town
