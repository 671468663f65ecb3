// The session game file service answered by the session's player.
#pragma once

#include "foundation/SessionGameFileService.h"

namespace town {

class SessionGameFiles : public SessionGameFileService {
  public:
    std::optional<std::string> CachedGame(Session& session) override;
};

}  // namespace town
