// Installs the start-up registries the backend answers: the sender of log dumps.
#pragma once

namespace town {

void InstallBackendRegistries();

}  // namespace town
