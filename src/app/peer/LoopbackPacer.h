// Paces engine frames to the backend's I/O, so that each frame sees the backend replies of the one
// before it, as a frame of a running game would.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "backend/transport/ZCWebQueue.h"
#include "platform/engine/Component.h"

namespace town::peer {

// Frames run faster than loopback I/O: at the start of each frame this waits (up to a cap)
// until no request of the backend core's queue is still in flight.
class LoopbackPacer : public platform::Component {
  public:
    // On fake time a run must repeat frame for frame, whatever the machine's load: a request's
    // reply is then held from the queue until the pacer's next frame, and that frame waits for
    // it however long the transfer takes (up to the queue's own timeout). Without it, a reply
    // quick enough to be in when the queue first polls its request (right after sending it)
    // would be handled a frame early. Real-time runs leave it off.
    void HoldRepliesToNextFrame(bool hold) { hold_ = hold; }

    // The in-process backend's time on fake time: the process clock's seconds as of the end of
    // the pacer's last wait. The frame clock moves on at the start of a frame, before the pacer
    // waits, so a backend reading the process clock itself would stamp a reply to a request of
    // the frame before with that frame's time or the next one's, as the threads happen to run.
    using SettledTime = std::shared_ptr<std::atomic<int64_t>>;
    void SettleTimeInto(SettledTime settled) { settled_ = std::move(settled); }

    void Update() override;
    void OnDestroy() override;

  private:
    class HeldConnection;
    // The pacer's frames so far, which the held connections read.
    struct Frames {
        long long count = 0;
        // Once the pacer is gone nothing holds a reply.
        bool open = false;
    };

    static bool InFlight();
    // Wraps the core queue's connections, once for each queue the core hands out.
    void HoldConnectionsOf(const std::shared_ptr<ZCWebQueue>& queue);
    // Gives the queue back the connections it made before.
    void LetGo();

    bool hold_ = false;
    SettledTime settled_;
    std::shared_ptr<Frames> frames_ = std::make_shared<Frames>();
    std::weak_ptr<ZCWebQueue> held_;
    // The held queue's own way of making connections, which the held ones wrap.
    ZCWebQueue::ConnectionFactory previous_;
};

}  // namespace town::peer
