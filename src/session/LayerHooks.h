// Start-up wiring: fills the process-wide registries through which low layers reach high ones.
#pragma once

namespace town {

// Installs every registry row; calling it again changes nothing. Run once at start-up,
// before the first content load (the host and the test and bench programs call it).
void InstallLayerHooks();

}  // namespace town
