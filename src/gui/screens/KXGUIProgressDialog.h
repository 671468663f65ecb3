// The building progress dialog: a title, a description and a rush for a cost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/Cost.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

// Made by the screen builder; the members here are the ones its row calls.
class KXGUIProgressDialog : public KXGUIModalDialog {
  public:
    void Setup(const std::string& title, const std::string& description,
               std::function<void()> onClose);
    // With a rush button charging `rushCost` from `timeLeft` seconds.
    void Setup(const std::string& title, const std::string& description,
               std::function<void()> onClose, int32_t timeLeft, const CostPtr& rushCost,
               std::function<void()> onRush);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
