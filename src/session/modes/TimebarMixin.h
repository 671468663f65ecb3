// One timebar over one selected object: the bar widget it showed and that bar's scene object.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "session/Session.h"

namespace town {

class KXGUITimebar;

class Session::TimebarMixin {
  public:
    std::shared_ptr<KXGUITimebar> timebarGUI;
    // Set when a bar was shown.
    std::optional<std::string> sceneObjectID;
};

}  // namespace town
