// The debug menu's switches that the world's drawing and debug operations read, and the
// developer operations that flip them or reset the player's data.
#pragma once

namespace town {

class KXCamera;
class Session;
class Simulation;

// One for the process, made with the first session; the debug menu flips the switches and then
// asks the world to apply them. Every operation is refused in production (a test-build menu) and
// then changes nothing.
class DebugManager {
  public:
    explicit DebugManager(Session* session = nullptr) : session(session) {}

    // The world objects' hit boxes.
    bool showHitBoxes = false;
    // The world objects' footprints.
    bool showFootprints = false;
    // The outlines of every expansion slot.
    bool showExpansionBorders = false;
    // Free object placement: objects go anywhere and the game raises no triggers.
    bool debugPlaceObjects = false;
    // The frame-rate readout ("hudfps" in the session's mailbox) is shown.
    bool framerateCounter = false;
    // The camera ignores its pan and zoom limits.
    bool freeCameraMode = false;
    // The session the manager was made with.
    Session* session = nullptr;

    // Flips free placement; every debris of the world loses its controls and, with the flag off
    // again, gets one control set holding its "Clear" control, so no debris clears meanwhile.
    void ToggleDebugPlaceObjects(Session& session);
    // Takes "hudfps" from the mailbox: none makes the readout and posts it, one destroys it.
    void ToggleFramerateCounter(Session& session);
    void ToggleHitBoxes(Simulation& simulation);
    void ToggleFootprints(Simulation& simulation);
    void ToggleExpansionBorders(Simulation& simulation);
    // Flips the real-money flag of the session's game's store; nothing without one.
    void ToggleRMT();
    // Flips freeCameraMode and copies it into the camera.
    void ToggleFreeCameraMode(KXCamera& camera);
    // Stops the save timer, has the server save reset to the default town and deletes the
    // player's cache folder, only when it is a folder strictly inside the persistent-data root.
    // The running game is not reloaded.
    void DeleteGameData();
    // Completes every quest of the session's game.
    void CompleteAllQuests();
    // Kept for the menu's buttons; nothing to reset on this platform.
    void ResetAchievements() {}
    void ResetDeviceID() {}
};

}  // namespace town
