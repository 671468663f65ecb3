// One line of a reward or price: an icon with an optional prefix text and an amount.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/MVPool.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "platform/engine/Color.h"

namespace town {

namespace platform {
class ObjectTemplate;
}

class KXGUILabel;
class ResourceManager;
class Reward;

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

    // A new widget from the shared template (not pooled), then BriefSetup; null without it.
    static std::shared_ptr<KXGUIRewardWidget> Create(KXGUIElement* parent, float xOffset);
    // Named "Reward", under the parent at (xOffset, 0, 0).
    void BriefSetup(KXGUIElement* parent, float xOffset);

    // The amount and the prefix; with dim the label's alpha becomes 0.2.
    void SetText(const std::string& text, bool dim);
    void SetPrefixText(const std::string& text, bool dim);
    // Both labels' text sprites at (scale, scale).
    void SetTextScale(float scale);
    // Both labels in the colour with alpha 0.5, whatever the colour's own alpha.
    void SetTextColor(platform::Color color);
    // An outline behind the amount: four copies of it, 0.02 to each side and 0.01 deeper.
    void CreateTextStroke(platform::Color color);

    // One widget of a row under the marker: pooled with useCache (the pool grows past its size),
    // else new; the offset moves on by (Width + rewardGapSize) x 0.01 and the count by one.
    static std::shared_ptr<KXGUIRewardWidget> AddRewardWidget(
        const std::string& texture, const std::string& text, const std::string& prefix,
        KXGUIElement* marker, float& markerXOffset, int32_t& rewardCount, float rewardGapSize,
        platform::Color textColor, bool dim, bool useCache, float scale);
    // A reward as a row: its resource amounts in map order, then its buildings' portraits, until
    // maxCount widgets are made (the first is always made).
    static std::vector<std::shared_ptr<KXGUIRewardWidget>> SetupRewardWidget(
        const ResourceManager& resMgr, const Reward& reward, const std::string& prefix,
        int32_t maxCount, KXGUIElement* marker, float rewardGapSize, bool dim,
        platform::Color textColor, bool useCache, float scale);
    // Unmuted, without parent, inactive.
    static void ResetWidget(const std::shared_ptr<KXGUIRewardWidget>& widget);
    // Every widget handed out is reset and goes back to the pool.
    static void ClearWidgetPool();
    // Unmuted and back to the pool; a widget the pool did not hand out is not taken in.
    static void ReleaseRewardWidget(const std::shared_ptr<KXGUIRewardWidget>& widget);

    // Finds the two labels.
    void Awake() override;
    // Pixels: both texts, the icon and a 5-pixel gap, rounded up.
    int Width() override;

    // Registers the widget for object templates.
    static void RegisterComponentType();
};

}  // namespace town
