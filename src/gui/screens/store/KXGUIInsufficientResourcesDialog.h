// The not-enough-resources dialog: what is missing as a row of costs, the premium price of it
// and a way to the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUILabel;

class KXGUIInsufficientResourcesDialog : public KXGUIModalDialog {
  public:
    KXGUILabel* messageLabel = nullptr;
    KXGUILabel* titleLabel = nullptr;
    // Where the premium price's widget goes.
    KXGUIElement* costMarker = nullptr;
    KXGUILabel* storeButtonLabel = nullptr;
    KXGUILabel* buyWithLabel = nullptr;
    // Where the reward marker stood when the screen started: the row is centred there.
    platform::Vector3 rewardCenter;

    // The base's step, then the children found.
    void Awake() override;
    // The reward marker's world position taken.
    void Start() override;

    // Title and message; "cost_label" shows "!!PREFAB_BUY_WITH" and "shopping_label" the store
    // label. With resources: the premium price (when it has a value) as a widget at
    // "cost_marker", then one cost widget per resource in order.
    void SetUp(const std::string& title, const std::string& message, const std::string& storeLabel,
               const KXUIBuilder::Resources& resources, std::optional<int64_t> rmtCost,
               const std::string& rmtTexture, const std::string& prefix);
    // The base's widget, then the row centred at the view's next refresh.
    void AddItem(const std::string& texture, int32_t amount, const std::string& prefix) override;
    // The reward marker moved along x so the row's bounds are centred on rewardCenter.
    void CenterRewards();
    // Where the premium bubble goes: the store label's screen position, pixels with y from the
    // top; the origin without the label.
    platform::Vector2 GetHardSpendPosition() const;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    bool rewardCenterTaken = false;
};

}  // namespace town
