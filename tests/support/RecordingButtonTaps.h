// A button tap service that counts every session live and hands the test each report as a line
// ("bt <id>", "uiInteraction <name> <type> <action>") instead of recording it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "gui/toolkit/ButtonTapService.h"

namespace town::test {

class RecordingButtonTaps : public ButtonTapService {
  public:
    explicit RecordingButtonTaps(std::function<void(const std::string& line)> note)
        : note_(std::move(note)) {}

    bool HasLiveGame(Session&) override { return true; }
    void RecordTap(Session&, const std::string& buttonId) override { note_("bt " + buttonId); }
    void LogInteraction(Session&, const std::string& uiName, const std::string& type,
                        const std::string& action) override {
        note_("uiInteraction " + uiName + " " + type + " " + action);
    }

  private:
    std::function<void(const std::string& line)> note_;
};

}  // namespace town::test
