// One ingredient of the recipe panel: the resource's icon with have/need for a good (kept
// current each frame), or the caption and price for a currency.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;
class ResourceManager;

class KXGUICraftingIngredient : public KXGUIElement {
  public:
    static constexpr const char* kTemplate = "Prefabs/GUI/Widgets/CraftingIngredient";
    static constexpr float GAP_SIZE = 2.0f;
    static constexpr float TEXT_SPACING = 2.0f;
    static constexpr platform::Color sufficientColor{0.384f, 0.133f, 0.09f, 0.5f};
    static constexpr platform::Color insufficientColor{1.0f, 0.486f, 0.412f, 0.5f};

    platform::Vector3 startingUIPosition;
    KXGUIAtlasImage* resourceIcon = nullptr;
    KXGUILabel* resourceCost = nullptr;
    KXGUILabel* resourceOwned = nullptr;
    int32_t cost = 0;
    int32_t resourceId = 0;
    const ResourceManager* resourceManager = nullptr;
    bool update = false;

    // Registers the class for object templates.
    static void RegisterComponentType();
    // A new widget of the template, set up; none without the template.
    static std::shared_ptr<KXGUICraftingIngredient> Create(const ResourceManager* resMgr,
                                                           KXGUIElement* parent, int32_t resourceId,
                                                           int32_t price, platform::Vector3 offset);
    void Setup(const ResourceManager* resMgr, KXGUIElement* parent, int32_t resourceId,
               int32_t price, platform::Vector3 offset);
    // A good's have count, each frame.
    void Update() override;
    // Shows min(have, need), coloured by whether it is enough; texts set only when changed.
    void RefreshOwned();

  private:
    int32_t shownOwned = -1;
};

}  // namespace town
