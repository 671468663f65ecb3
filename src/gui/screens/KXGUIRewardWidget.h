// One line of a reward or price: an icon with an optional prefix text and an amount.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/MVPool.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"

namespace town {

namespace platform {
class ObjectTemplate;
}

class KXGUILabel;

// The widget's own image is the icon; the labels are its children "reward_prefix_label" and
// "reward_label".
class KXGUIRewardWidget : public KXGUIAtlasImage {
  public:
    // Text in front of the amount, and the amount.
    KXGUILabel* prefixLabel = nullptr;
    KXGUILabel* label = nullptr;

    KXGUIRewardWidget() = default;

    // The shared pool, made once while the start-up preloads the GUI; null until then.
    static constexpr int32_t kPoolSize = 20;
    static inline int32_t sNumAllocations = 0;
    static inline std::shared_ptr<MVPool<std::shared_ptr<KXGUIRewardWidget>>> widgetsPool;
    // Makes the pool of kPoolSize widgets by Alloc; nothing when it exists.
    static void MakeRewardWidgetPool();
    // A new widget from the template, named "RewardWidget_" + the count of widgets made,
    // inactive with all its children under the main GUI view; null without the template.
    static std::shared_ptr<KXGUIRewardWidget> Alloc();

    // A new widget from the template (not pooled), then DetailedSetup; null when the template
    // holds no widget.
    static std::shared_ptr<KXGUIRewardWidget> Create(
        const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
        float xOffset, const std::string& texture, int32_t amount, const std::string& prefix);
    // Named "Reward_<xOffset>_<amount>", under the parent at (xOffset, 0, 0), showing the frame
    // or portrait with the prefix and the amount in decimal.
    void DetailedSetup(const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate,
                       KXGUIElement* parent, float xOffset, const std::string& texture,
                       int32_t amount, const std::string& prefix);

    // Finds the two labels.
    void Awake() override;
    // Pixels: both texts, the icon and a 5-pixel gap, rounded up.
    int Width() override;

    // Registers the widget for object templates.
    static void RegisterComponentType();
};

}  // namespace town
