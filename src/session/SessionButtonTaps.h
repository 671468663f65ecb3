// The button tap service answered by the session's game: the "bt" record and the analytics.
#pragma once

#include <string>

#include "gui/toolkit/ButtonTapService.h"

namespace town {

class SessionButtonTaps : public ButtonTapService {
  public:
    bool HasLiveGame(Session& session) override;
    void RecordTap(Session& session, const std::string& buttonId) override;
    void LogInteraction(Session& session, const std::string& uiName, const std::string& type,
                        const std::string& action) override;
};

}  // namespace town
