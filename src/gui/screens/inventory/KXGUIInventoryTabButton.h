// A tab button of the inventory with the display names of the stored item kinds.
#pragma once

#include <map>
#include <string>

#include "gui/toolkit/widgets/KXGUIButton.h"

namespace town {

class KXGUIInventoryTabButton : public KXGUIButton {
  public:
    // Item kind -> tab name, filled on first use.
    static inline std::map<std::string, std::string> tabNames;
    std::string tabName;

    static void SetupTabNames();
    // The tab name of the kind; empty for a kind the table lacks.
    static std::string GetTabName(const std::string& type);
    // The look does not change with selection.
    void SetSelected(bool selected);
};

}  // namespace town
