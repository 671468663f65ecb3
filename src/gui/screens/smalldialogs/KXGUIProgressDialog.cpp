/*
 * Fills a modal dialog for a task in progress and wires its buttons so that each one closes the
 * dialog before its own action runs. Awake looks up the meter and the duration label and keeps
 * them. The short Setup forwards to the long one, where a non-null onRush decides whether a rush
 * is offered at all.
 */
#include "gui/screens/smalldialogs/KXGUIProgressDialog.h"

#include <memory>
#include <utility>

#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIProgressMeter.h"

namespace town {

namespace {

// The button's listeners replaced by one that closes the dialog and then runs the action.
void CloseThen(KXGUIProgressDialog& dialog, const char* name, const char* tag,
               std::function<void()> action) {
    auto* button = dialog.FindChildAs<KXGUIButton>(name);
    if (!button) return;
    button->analyticsTag = tag;
    // A listener already on the button would otherwise run beside the new one, so a second Setup
    // would fire both actions on one click.
    button->ClearClickEvents();
    // The weak reference keeps the listener from holding the dialog alive. If the dialog is gone
    // by the time of the call, only the close is skipped; the action still runs.
    std::weak_ptr<platform::Component> self = dialog.weak_from_this();
    button->AddClickEvent([self, action = std::move(action)] {
        if (auto shown = std::static_pointer_cast<KXGUIProgressDialog>(self.lock())) shown->Close();
        if (action) action();
    });
}

}  // namespace

void KXGUIProgressDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIProgressDialog>("KXGUIProgressDialog");
}

void KXGUIProgressDialog::Awake() {
    meter = FindChildAs<KXGUIProgressMeter>("progress_meter");
    durationLabel = FindChildAs<KXGUILabel>("duration_label");
    KXGUIModalDialog::Awake();
}

void KXGUIProgressDialog::Setup(const std::string& title, const std::string& description,
                                std::function<void()> onClose) {
    // The zero cost is a filler: with a null onRush the longer overload never reads it.
    auto nothing = std::make_shared<Cost>(std::make_shared<AmountMap>());
    (*nothing->ResourceAmounts())[0] = 0;
    Setup(title, description, std::move(onClose), false, nothing, nullptr);
}

void KXGUIProgressDialog::Setup(const std::string& title, const std::string& description,
                                std::function<void()> onClose, bool rewardVisible,
                                const CostPtr& rushCost, std::function<void()> onRush) {
    if (auto* label = FindChildAs<KXGUILabel>("building_label"))
        label->SetText(Language::Get(title));
    if (auto* label = FindChildAs<KXGUILabel>("task_label"))
        label->SetText(Language::Get(description));
    CloseThen(*this, "close", "close", std::move(onClose));
    std::shared_ptr<KXGUIElement> rush = FindChild("rush_button");
    if (onRush) {
        CloseThen(*this, "rush_button", "rush", std::move(onRush));
        // A null cost counts as 0. The amount also goes to maxJellyCost when the label is missing;
        // without a rush that field keeps its earlier value.
        const int32_t amount = rushCost ? rushCost->AmountOf(rushCost->GetOnlyCostKey()) : 0;
        rushLabel = FindChildAs<KXGUILabel>("rush_cost_label");
        if (rushLabel) rushLabel->SetText(std::to_string(amount));
        maxJellyCost = amount;
    } else if (rush) {
        rush->SetActive(false);
    }
    if (!rewardVisible)
        if (std::shared_ptr<KXGUIElement> reward = FindChild("reward")) reward->SetActive(false);
}

}  // namespace town
