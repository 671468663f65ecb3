// A screen that lays out a row of reward widgets and keeps itself in front of the element it
// was opened over.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/RewardRowService.h"

namespace town {

namespace platform {
class ObjectTemplate;
}

class KXGUIImage;
class Reward;

class KXGUIModalDialog : public KXGUIScreen {
  public:
    // Id -> amount in the order the ids first came.
    using Amounts = RewardRowService::Amounts;

    // The reward widget template: set in the dialog's template or loaded at creation.
    std::shared_ptr<platform::ObjectTemplate> rewardWidgetTemplate;
    // World units along the marker where the next widget goes.
    float markerXOffset = 0.0f;
    // The child "reward_marker", parent of the widgets.
    KXGUIElement* rewardMarker = nullptr;
    // The element the dialog was last parented to.
    KXGUIElement* parentElement = nullptr;
    // The widgets shown, in the order added.
    std::vector<std::weak_ptr<KXGUIImage>> rewards;
    // The world position a quest dialog's find button pans to: 0 until set, -1 for the
    // character's own place.
    double residentPosX = 0.0;
    double residentPosY = 0.0;
    // The quest icon's width in pixels, measured on the first set-up; later icons fit it.
    std::optional<int32_t> iconWidth;

    KXGUIModalDialog() = default;

    void Awake() override;
    void OnDestroy() override;
    using KXGUIElement::SetParent;
    // Remembers the parent and queues ZShuffle for the end of the frame.
    void SetParent(KXGUIElement* element) override;
    // Destroys the dialog's object, without deactivating it.
    void Close() override;

    // One widget more, then the row laid out again: scale 1 up to three widgets, 0.5 and
    // lifted 0.1 from four. Amount 0 or no texture logs a warning and adds nothing.
    virtual void AddItem(const std::string& texture, int32_t amount, const std::string& prefix);
    // The row anew: the resources, then the buildings, of the rewards summed over the list.
    void SetRewardIcons(Session* session, const std::vector<std::shared_ptr<Reward>>& rewards,
                        const std::string& prefix);
    // Moves the marker so the row's bounds are centred where it stood.
    void CenterRewards();
    // Every widget destroyed, the offset back to 0.
    void ClearItems();
    // Brings the dialog's nearest point to depth 1 or more and the parent behind its farthest.
    void ZShuffle();
    // The row work shared with dialogs of other bases: one widget more under the marker, then
    // the whole row laid out again (the warnings and nothing added as AddItem says).
    static void AddRewardWidget(const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate,
                                KXGUIElement* marker, std::vector<std::weak_ptr<KXGUIImage>>& row,
                                float& xOffset, const std::string& texture, int32_t amount,
                                const std::string& prefix);
    // Every widget of the row deactivated and destroyed, the offset back to 0.
    static void ClearRewardWidgets(std::vector<std::weak_ptr<KXGUIImage>>& row, float& xOffset);
    // Empties `outAmounts`, then adds each amount of `componentAmounts` to it.
    static void InitializeRewardComponentAmounts(const Reward* reward,
                                                 const Amounts& componentAmounts,
                                                 Amounts& outAmounts);

  private:
    void QueueZShuffle();
};

}  // namespace town
