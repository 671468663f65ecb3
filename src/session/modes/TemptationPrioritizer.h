// Ranks the residents under a dragged good for tempting one: by temptation priority, then by
// nearness to the camera.
#pragma once

#include <cstdint>

#include "session/SessionPrioritizer.h"

namespace town {

class Session::TemptationPrioritizer : public Session::Prioritizer {
  public:
    using Prioritizer::Prioritizer;

    // The smaller temptation priority first; equal priorities go to the nearer object.
    int32_t Compare(const Simulated& a, const Simulated& b) const override;
};

}  // namespace town
