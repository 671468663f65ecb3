// One namebar over one selected object: the object's name and the residents tasked there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/WorldBar.h"
#include "session/Session.h"

namespace town {

class Simulated;

class Session::NamebarMixin {
  public:
    // Remembers the session and the game's selected object now; shows the object's namebar and
    // is true when it has one and a bar was made. The vertical offset has no effect.
    bool ActivateOnSelected(Session& pSession, Simulated& pSimulated, float fYOffset);
    // Closes the namebar this mixin showed while it is still that namebar's use.
    void Deactivate(Session& pSession);
    bool IsActive() const;
    // The namebar's display time starts again.
    void Extend();

    // The KXGUINamebar it showed, seen through its bar interface; made by the installed
    // WorldBarService (no namebar without one).
    std::shared_ptr<WorldBar> m_pNamebarGUI;
    // Set when a bar was shown.
    std::optional<std::string> m_sSceneObjectID;
    Session* shownSession = nullptr;
    Simulated* rememberedSelection = nullptr;

  private:
    uint32_t shownUse_ = 0;
};

}  // namespace town
