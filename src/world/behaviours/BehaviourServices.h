// Installs the start-up registries the world behaviours answer: the kind table's states.
#pragma once

namespace town {

void InstallBehaviourRegistries();

}  // namespace town
