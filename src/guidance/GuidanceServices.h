// Installs the services the guidance answers into the registries of the callers that hold no
// game (the GUI toolkit).
#pragma once

namespace town {

void InstallGuidanceRegistries();

}  // namespace town
