// One recipe in the crafting window's list: product icon, short name, the amount owned, and
// the check mark of the selected recipe.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingRecipe.h"
#include "gui/toolkit/widgets/KXGUIScrollListElement.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUICraftingScreen;
class KXGUILabel;
class ResourceManager;
class Session;

class KXGUICraftingSlot : public KXGUIScrollListElement {
  public:
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/CraftingSlot";
    static constexpr int32_t GAP_SIZE = 6;
    // Longer names show their first kShortNameLength characters and "...".
    static constexpr size_t kMaxNameLength = 12;
    static constexpr size_t kShortNameLength = 9;

    KXGUIElement* checkMark = nullptr;
    KXGUICraftingScreen* craftingScreen = nullptr;
    KXGUILabel* numberOfProduct = nullptr;
    const ResourceManager* resourceManager = nullptr;
    CraftingRecipePtr recipe;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // "Slot_{0}" with the recipe's product id.
    static std::string GetSessionActionId(const CraftingRecipe& recipe);
    // The name as the slot shows it.
    static std::string ShortName(const std::string& name);
    // A new slot of the template under the main GUI view; none without the template.
    static std::shared_ptr<KXGUICraftingSlot> MakeCraftingSlot();

    void Setup(Session* session, KXGUICraftingScreen* screen, KXGUIElement* anchor,
               const CraftingCookbook& cookbook, const CraftingRecipePtr& recipe,
               platform::Vector3 offset, std::function<void()> setSelected);
    void SetHighlight(bool highlight);
    // The owned count, each frame.
    void Update() override;
    void Deactivate() override;

  private:
    void ShowCount();
    int32_t shownCount = -1;
};

}  // namespace town
