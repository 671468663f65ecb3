// What the wanderer states ask of the layers above them (their records): each step is installed
// at start-up by session/LayerHooks.cpp. A step not installed (a bare world in a test or tool)
// is skipped.
#pragma once

#include <cstdint>
#include <functional>

namespace town {

class Simulated;
class Simulation;

class WandererHooks {
  public:
    // Records "tw" for the tapped wanderer.
    static inline std::function<void(Simulation&, Simulated& wanderer)> RecordTapWanderer;
    // Records "hw" for the wanderer hidden until that epoch second.
    static inline std::function<void(Simulation&, Simulated& wanderer, uint64_t hideExpiresAt)>
        RecordHideWanderer;
};

}  // namespace town
