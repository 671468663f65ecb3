// The guidance request service answered by the session's game's session action manager.
#pragma once

#include "guidance/GuidanceRequestService.h"

namespace town {

class SessionGuidanceRequests : public GuidanceRequestService {
  public:
    void RequestProcess(Session& session) override;
};

}  // namespace town
