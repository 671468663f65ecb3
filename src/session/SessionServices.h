// Installs the services the session layer answers into the registries of the callers that hold
// no game (the GUI toolkit, log dumps), and the resource table's observers.
#pragma once

namespace town {

void InstallSessionRegistries();

}  // namespace town
