// One timebar over one selected object: the bar widget it showed and that bar's scene object.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "session/Session.h"

namespace town {

class KXGUITimebar;
class Simulated;

class Session::TimebarMixin {
  public:
    // The screen builder's bar over the object, with its scene-object name, made from the
    // object's timebar arguments; installed with the screen builder's timebar pool. Without it
    // no bar is shown.
    using BarMaker = std::function<std::pair<std::shared_ptr<KXGUITimebar>, std::string>(
        Session& session, Simulated& simulated)>;
    static inline BarMaker MakeBar;

    // Remembers the session, the object and the game's selected object now; shows the object's
    // bar and is true when the object has one (hasTimebar with a duration above 0) and a bar was
    // made. The vertical offset has no effect.
    bool ActivateOnSelected(Session& session, Simulated& simulated, float yOffset);

    std::shared_ptr<KXGUITimebar> timebarGUI;
    // Set when a bar was shown.
    std::optional<std::string> sceneObjectID;
    // What the last activation remembered.
    Session* shownSession = nullptr;
    Simulated* shownObject = nullptr;
    Simulated* rememberedSelection = nullptr;
};

}  // namespace town
