// Installs the start-up registries the ad services answer: the community events' signature
// check result goes to the ad manager.
#pragma once

namespace town {

void InstallAdRegistries();

}  // namespace town
