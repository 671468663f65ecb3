// The screen builder's side of the land-expansion modes: their dialogs as screens.
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIConfirmationDialog.h"

namespace town {

std::shared_ptr<KXGUIScreen> KXUIBuilder::ConfirmationScreen(
    const std::shared_ptr<KXGUIConfirmationDialog>& dialog) {
    return dialog;
}

}  // namespace town
