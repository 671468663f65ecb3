// Ranks the world objects under a touch for selecting one: by selection priority, then by
// nearness to the camera.
#pragma once

#include <cstdint>

#include "session/SessionPrioritizer.h"

namespace town {

class Session::SelectionPrioritizer : public Session::Prioritizer {
  public:
    using Prioritizer::Prioritizer;

    // The lower selection priority first; equal priorities go to the nearer object.
    int32_t Compare(const Simulated& a, const Simulated& b) const override;
};

}  // namespace town
