// The pooled particle effects of the world; here only the request that clients hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace town {

class ParticleSystemManager {
  public:
    // One client's ask for an effect, with its priorities and the time a looping effect plays
    // before it is handed on.
    class Request {
      public:
        Request() = default;

        std::optional<std::string> effectsName = "Prefabs/FX/Fx_Bubble_Chimney";
        int32_t initialPriority = 0;
        int32_t subsequentPriority = 0;
        float cyclingPeriod = 1.0f;
    };
};

}  // namespace town
