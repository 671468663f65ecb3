// The mode that shows the queued dialogs one by one.
#pragma once

#include "session/SessionState.h"

namespace town {

// So far without screens: each frame it closes the head record of the game's queue as the
// record's closing button would, while the town runs underneath, and goes back to "Playing"
// once the queue is empty.
class Session::ShowingDialog : public Session::State {
  public:
    ShowingDialog() : State("Session+ShowingDialog") {}

    void OnEnter(Session& session) override;
    // The world's step, the micro events and the drops, in that order; then the head record
    // removed (its sequence's trigger routed by the queue), logged "ShowingDialog: closed " +
    // type + " " + sequence id; with the queue then empty (or no game), "dialogs_to_show" =
    // false and "Playing" requested. A visit left in the frame it began asks nothing.
    void OnUpdate(Session& session) override;

  private:
    // "dialogs_to_show" = false, replacing what is there, and "Playing" in a new screen context,
    // once a visit.
    void BackToPlaying(Session& session);

    // Playing was requested this visit; the request takes effect at the next frame's start.
    bool leaving_ = false;
};

}  // namespace town
