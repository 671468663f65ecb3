// The kinds of a crafting window's production-slot shells as one letter each, for tests.
#pragma once

#include <string>

#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/crafting/ProductionSlotShellAvailable.h"
#include "gui/screens/crafting/ProductionSlotShellLocked.h"
#include "gui/screens/crafting/ProductionSlotShellUnavailable.h"

namespace town::test {

// 'A'vailable, 'L'ocked, 'U'navailable, in slot order.
inline std::string ShellKinds(const KXGUICraftingScreen& screen) {
    std::string kinds;
    for (const auto& shell : screen.productionSlotShells) {
        if (dynamic_cast<ProductionSlotShellAvailable*>(shell.get()))
            kinds += 'A';
        else if (dynamic_cast<ProductionSlotShellLocked*>(shell.get()))
            kinds += 'L';
        else if (dynamic_cast<ProductionSlotShellUnavailable*>(shell.get()))
            kinds += 'U';
    }
    return kinds;
}

}  // namespace town::test
