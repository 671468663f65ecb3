// A dialog log service that hands the test each press as a line ("dialog <name> <button>")
// instead of logging it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "gui/toolkit/DialogLogService.h"

namespace town::test {

class RecordingDialogLogs : public DialogLogService {
  public:
    explicit RecordingDialogLogs(std::function<void(const std::string& line)> note)
        : note_(std::move(note)) {}

    void LogDialog(Session&, const std::string& dialogName, const std::string& buttonName,
                   double) override {
        note_("dialog " + dialogName + " " + buttonName);
    }

  private:
    std::function<void(const std::string& line)> note_;
};

}  // namespace town::test
