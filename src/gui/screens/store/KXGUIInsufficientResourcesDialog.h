// The not-enough-resources dialog: what is missing as a row of costs, the premium price of it
// and a way to the store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIInsufficientResourcesDialog : public KXGUIModalDialog {
  public:
    // Title and message; "cost_label" shows "!!PREFAB_BUY_WITH" and "shopping_label" the store
    // label. With resources: the premium price (when it has a value) as a widget at
    // "cost_marker", then one cost widget per resource in order.
    void SetUp(const std::string& title, const std::string& message, const std::string& storeLabel,
               const KXUIBuilder::Resources& resources, std::optional<int64_t> rmtCost,
               const std::string& rmtTexture, const std::string& prefix);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
