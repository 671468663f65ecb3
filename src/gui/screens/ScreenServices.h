// Installs the services the screens layer answers into the registries of the callers that hold
// no game (the GUI toolkit).
#pragma once

namespace town {

void InstallScreenRegistries();

}  // namespace town
