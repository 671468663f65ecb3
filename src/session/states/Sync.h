// The pass-through state that leaves a running game to sign in again, reload the own town, go
// to or from the friend town, or wait briefly for the network after the app regains focus.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::Sync : public Session::State {
  public:
    // A resync wait returns to play after this much real time without the network.
    static constexpr float kResyncTimeout = 2.0f;

    Sync() : State("Session+Sync") {}

    // Camera paused and sound effects silenced, then the first case that applies: sign in
    // again, the friend town, a reload from disk, a resync wait, or a reload from the network.
    void OnEnter(Session& session) override;
    // Only during a resync wait: back to play after the timeout, or sign in again once online.
    void OnUpdate(Session& session) override;
    // Camera and sound effects back (the stored preference decides the sound).
    void OnLeave(Session& session) override;

    // The four ways out.
    void Reauthenticate(Session& session);
    void ReloadToFriendsSession(Session& session);
    void ReloadFromDisk(Session& session);
    // Offline it reloads from disk instead: deleting the cached game before the server has
    // answered would leave no town at all.
    void ReloadFromNetwork(Session& session);
    // The running game torn down before a reload: touches to the camera only, the mailbox and
    // the backend's waiting requests emptied, the game cleared.
    void CleanUp(Session& session);

    float mResyncStartTime = 0.0f;
    bool mWasResync = false;
};

}  // namespace town
