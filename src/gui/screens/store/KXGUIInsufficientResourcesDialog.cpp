#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

void KXGUIInsufficientResourcesDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIInsufficientResourcesDialog"))
        platform::ComponentRegistry::Register<KXGUIInsufficientResourcesDialog>(
            "KXGUIInsufficientResourcesDialog");
}

void KXGUIInsufficientResourcesDialog::SetUp(const std::string& title, const std::string& message,
                                             const std::string& storeLabel,
                                             const KXUIBuilder::Resources& resources,
                                             std::optional<int64_t> rmtCost,
                                             const std::string& rmtTexture,
                                             const std::string& prefix) {
    auto write = [this](const char* child, const std::string& text) {
        if (auto label = std::dynamic_pointer_cast<KXGUILabel>(FindChild(child)))
            label->SetText(Language::Get(text));
    };
    write("title_label", title);
    write("message_label", message);
    write("cost_label", "!!PREFAB_BUY_WITH");
    write("shopping_label", storeLabel);
    if (resources.empty()) return;
    if (rmtCost) {
        if (std::shared_ptr<KXGUIElement> costMarker = FindChild("cost_marker")) {
            // A widget shows a 32-bit amount; a larger price is held at the limit.
            const auto amount = static_cast<int32_t>(
                std::min<int64_t>(*rmtCost, std::numeric_limits<int32_t>::max()));
            KXGUIRewardWidget::Create(rewardWidgetTemplate, costMarker.get(), 0.0f, rmtTexture,
                                      amount, "");
        }
    }
    for (const auto& [texture, amount] : resources) AddItem(texture, amount, prefix);
    if (!resources.empty()) CenterRewards();
}

}  // namespace town
