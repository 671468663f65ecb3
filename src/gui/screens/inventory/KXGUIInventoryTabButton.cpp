/*
 * Maps a stored item's kind to its tab name through one static table that the first lookup fills;
 * "unit" and "worker" share a name, and an unlisted kind gives an empty string.
 */
#include "gui/screens/inventory/KXGUIInventoryTabButton.h"

namespace town {

void KXGUIInventoryTabButton::SetupTabNames() {
    // clang-format off
    tabNames = {
        {"building",   "Buildings"},
        {"trees",      "Trees"},
        {"unit",       "Characters"},
        {"worker",     "Characters"},
        {"decoration", "Decorations"},
    };
    // clang-format on
}

std::string KXGUIInventoryTabButton::GetTabName(const std::string& type) {
    if (tabNames.empty()) SetupTabNames();
    const auto found = tabNames.find(type);
    return found == tabNames.end() ? std::string() : found->second;
}

void KXGUIInventoryTabButton::SetSelected(bool /*selected*/) {}

}  // namespace town
