// What the loading pipeline asks of the screens while it loads the town.
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"

namespace town {

void KXUIBuilder::SetHudActive(KXGUIStandardScreen* hud, bool active) {
    if (hud) hud->SetActive(active);
}

void KXUIBuilder::MakeRewardWidgetPool() { KXGUIRewardWidget::MakeRewardWidgetPool(); }

}  // namespace town
