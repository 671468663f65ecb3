/*
 * Makes the toolkit's scale object and hands its ownership to the registry for GuiScaleService.
 */
#include "gui/toolkit/ToolkitServices.h"

#include <memory>

#include "foundation/ServiceRegistry.h"
#include "gui/toolkit/ToolkitGuiScale.h"

namespace town {

void InstallToolkitRegistries() {
    ServiceRegistry<GuiScaleService>::Install(std::make_unique<ToolkitGuiScale>());
}

}  // namespace town
