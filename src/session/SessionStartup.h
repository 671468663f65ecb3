// The steps of a session's construction that reach outside the session: the process's utilities
// and settings files, the world camera and sound, the GUI's screen stack, the language tables and
// the ad service.
#pragma once

#include <memory>

namespace town {

class Session;

// The real steps by default (session/SessionAssembly.cpp, the composition root that may reach
// presentation and the screen builder). A program that prepares the process itself, as the
// test programs do for each fixture, installs its own.
class SessionStartup {
  public:
    virtual ~SessionStartup() = default;

    // MVUtils::Init, then KXSettings::Init (the settings files).
    virtual void InitUtilities();
    // The world camera over the scene's camera marked main (none without one).
    virtual void MakeCamera(Session& session);
    // The music manager and the process's sound-effect manager.
    virtual void MakePresentation(Session& session);
    // The simulation's screen context with its scratch screen at the back of the GUI, then the
    // first context of the modes.
    virtual void MakeGuiLayers(Session& session);
    // The language tables, when no language is current.
    virtual void InitLanguage();
    // The ad service's placement controller.
    virtual void MakePlacements(Session& session);

    // A start-up for programs that prepare the process themselves (the test and fuzz programs,
    // whose fixtures set the paths, settings, languages and views they need): it reads no
    // settings files and makes no camera, sound, GUI layers or ad placements.
    static std::shared_ptr<SessionStartup> Prepared();

    // The start-up new sessions use.
    static SessionStartup& Current();
    // Null puts the real one back. Answers the one it replaced.
    static std::shared_ptr<SessionStartup> SetCurrent(std::shared_ptr<SessionStartup> startup);
};

}  // namespace town
