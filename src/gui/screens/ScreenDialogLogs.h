// The dialog log service answered by the session's analytics with the player's level.
#pragma once

#include "gui/toolkit/DialogLogService.h"

namespace town {

class ScreenDialogLogs : public DialogLogService {
  public:
    void LogDialog(Session& session, const std::string& dialogName, const std::string& buttonName,
                   double elapsedMs) override;
};

}  // namespace town
