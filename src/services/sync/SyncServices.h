// Installs the start-up registries the server-sync services answer: the game's platform shims.
#pragma once

namespace town {

void InstallSyncRegistries();

}  // namespace town
