// The building progress dialog: a title, a description, a close button and a rush for a cost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/Cost.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUILabel;
class KXGUIProgressMeter;

class KXGUIProgressDialog : public KXGUIModalDialog {
  public:
    KXGUIProgressMeter* meter = nullptr;
    KXGUILabel* durationLabel = nullptr;
    // Found only when a rush is offered.
    KXGUILabel* rushLabel = nullptr;
    // The premium the rush asks.
    int32_t maxJellyCost = 1;

    // "progress_meter" and "duration_label" found, then the base's step.
    void Awake() override;

    // No rush and no reward section.
    void Setup(const std::string& title, const std::string& description,
               std::function<void()> onClose);
    // "building_label" and "task_label" get the texts; "close" closes the dialog and then runs
    // onClose. With onRush, "rush_button" closes and runs it, showing the amount of the cost's
    // only resource in "rush_cost_label"; without it the rush button is hidden. "reward" shows
    // only when rewardVisible.
    void Setup(const std::string& title, const std::string& description,
               std::function<void()> onClose, bool rewardVisible, const CostPtr& rushCost,
               std::function<void()> onRush);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
