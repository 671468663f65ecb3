/*
 * Shows which resources are missing, with an optional premium price beside them. SetUp writes the
 * texts and adds one widget per resource through AddItem, which also asks for the row to be
 * centred at the next refresh. CenterRewards then moves the reward marker, using the position that
 * Start recorded before the first move.
 */
#include "gui/screens/store/KXGUIInsufficientResourcesDialog.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/RewardRowCentering.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

void ShowText(KXGUILabel* label, const std::string& text) {
    if (label) label->SetText(Language::Get(text));
}

}  // namespace

void KXGUIInsufficientResourcesDialog::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIInsufficientResourcesDialog"))
        platform::ComponentRegistry::Register<KXGUIInsufficientResourcesDialog>(
            "KXGUIInsufficientResourcesDialog");
}

void KXGUIInsufficientResourcesDialog::Awake() {
    KXGUIModalDialog::Awake();
    messageLabel = FindChildAs<KXGUILabel>("message_label");
    titleLabel = FindChildAs<KXGUILabel>("title_label");
    costMarker = FindChild("cost_marker").get();
    storeButtonLabel = FindChildAs<KXGUILabel>("shopping_label");
    buyWithLabel = FindChildAs<KXGUILabel>("cost_label");
}

void KXGUIInsufficientResourcesDialog::Start() {
    // The position is taken once. CenterRewards moves the marker and may run before the regular
    // Start; a second reading would then take the shifted position as the centre. Without a marker
    // the flag stays false, so a later call can still take it.
    if (rewardCenterTaken || !rewardMarker) return;
    rewardCenter = rewardMarker->WorldPosition();
    rewardCenterTaken = true;
}

void KXGUIInsufficientResourcesDialog::SetUp(const std::string& title, const std::string& message,
                                             const std::string& storeLabel,
                                             const KXUIBuilder::Resources& resources,
                                             std::optional<int64_t> rmtCost,
                                             const std::string& rmtTexture,
                                             const std::string& prefix) {
    ShowText(titleLabel, title);
    ShowText(messageLabel, message);
    ShowText(buyWithLabel, "!!PREFAB_BUY_WITH");
    ShowText(storeButtonLabel, storeLabel);
    // The price is skipped too when nothing is missing, since this return comes before it.
    if (resources.empty()) return;
    // Like a cost without an icon in the row, a price without one shows nothing.
    if (rmtCost && costMarker && !rmtTexture.empty()) {
        // A widget shows a 32-bit amount; a larger price is held at the limit.
        const auto amount =
            static_cast<int32_t>(std::min<int64_t>(*rmtCost, std::numeric_limits<int32_t>::max()));
        // The price widget hangs on cost_marker and does not go through AddItem, so it asks for no
        // centring of the row. A price of 3,000,000,000 arrives here as 2,147,483,647.
        KXGUIRewardWidget::Create(rewardWidgetTemplate, costMarker, 0.0f, rmtTexture, amount, "");
    }
    // The call is virtual and reaches the override below, so each resource also requests the
    // centring.
    for (const auto& [texture, amount] : resources) AddItem(texture, amount, prefix);
}

void KXGUIInsufficientResourcesDialog::AddItem(const std::string& texture, int32_t amount,
                                               const std::string& prefix) {
    // The widget is added first so that the refresh requested next finds it in the row.
    KXGUIModalDialog::AddItem(texture, amount, prefix);
    RewardRowCentering::AtNextRefresh(*this);
}

void KXGUIInsufficientResourcesDialog::CenterRewards() {
    if (!rewardMarker || !rewardMarker->tform()) return;
    // A refresh before the first frame: the marker has not moved yet, so it stands at its start.
    Start();
    // The target is the recorded centre and not the marker's present place, so repeated calls do
    // not build on earlier shifts.
    RewardRowCentering::CenterOn(rewardMarker, rewardCenter);
}

platform::Vector2 KXGUIInsufficientResourcesDialog::GetHardSpendPosition() const {
    return storeButtonLabel ? storeButtonLabel->GetScreenPosition() : platform::Vector2();
}

}  // namespace town
