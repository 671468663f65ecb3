/*
 * Registers two component types through their own functions, then installs the log service,
 * handing ownership of the new ScreenDialogLogs to the registry.
 */
#include "gui/screens/ScreenHooks.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gui/screens/KXGUIQuestTrackerSlot.h"
#include "gui/screens/KXGUIRewardWidget.h"
#include "gui/screens/ScreenDialogLogs.h"

namespace town {

void InstallScreenHooks() {
    KXGUIRewardWidget::RegisterComponentType();
    KXGUIQuestTrackerSlot::RegisterComponentType();
    ServiceRegistry<DialogLogService>::Install(std::make_unique<ScreenDialogLogs>());
}

}  // namespace town
