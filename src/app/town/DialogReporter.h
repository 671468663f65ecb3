// The host's report of each confirmation dialog that comes up: "dialog: <title> | <message>".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/engine/Component.h"

namespace town {

// Looks at the top of the GUI stack after each frame's updates and routines, so a dialog pushed
// during the frame is reported in that frame, once, with the texts it shows.
class DialogReporter : public platform::Component {
  public:
    void LateUpdate() override;

    // The message of the confirmation dialog on top of the GUI; none when another screen or
    // nothing is there.
    static std::optional<std::string> TopDialogMessage();

  private:
    std::unordered_set<int32_t> reported_;
};

}  // namespace town
