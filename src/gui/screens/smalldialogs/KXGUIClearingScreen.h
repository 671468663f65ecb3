// The debris-clearing question: a title, a message and the cost of clearing.
#pragma once

#include <memory>
#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class Cost;
class KXGUILabel;

class KXGUIClearingScreen : public KXGUIModalDialog {
  public:
    // "message_label", "title_label" and "cost_label"; null when the template lacks one.
    KXGUILabel* messageLabel = nullptr;
    KXGUILabel* titleLabel = nullptr;
    KXGUILabel* costLabel = nullptr;

    // The base's creation step, then the three labels found.
    void Awake() override;
    // "title_label" and "message_label" get their texts; "cost_label" the cost's amount of its
    // only resource ("" without a cost).
    void SetUp(const std::string& title, const std::string& message,
               const std::shared_ptr<Cost>& cost);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
