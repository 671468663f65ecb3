// Stand-in for the ad and engagement service: records the milestone events it is sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace town::platform {

class AdService {
  public:
    static void RecordMilestone(std::string_view placement);
    // The placements recorded so far, oldest first.
    static std::vector<std::string> Milestones();
    static void Reset();
};

}  // namespace town::platform
