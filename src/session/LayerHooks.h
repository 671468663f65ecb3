// Start-up wiring: fills the registries and hooks through which low layers reach high ones.
#pragma once

namespace town {

// Installs every hook and registry row; calling it again changes nothing. Run once at start-up,
// before the first content load (the host and the test and bench programs call it).
void InstallLayerHooks();

}  // namespace town
