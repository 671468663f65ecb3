// The component that carries the request queue and takes the engine's frame, pause and quit
// hooks to the library core.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace town {

class ZCWebQueue;

class CirrantHost : public platform::Component {
  public:
    // The name of the object made for it when there is no main camera to carry it.
    static constexpr const char* kName = "Cirrant";

    CirrantHost() = default;

    // The queue it carries; null until one is added.
    const std::shared_ptr<ZCWebQueue>& WebQueue() const { return mWebQueue; }
    // Adds a new, uninitialised queue (replacing none) and returns it.
    const std::shared_ptr<ZCWebQueue>& AddWebQueue();
    // Carries an existing queue (replacing none).
    void AttachWebQueue(std::shared_ptr<ZCWebQueue> queue);

    // One frame: the queue's tick on game time, then the core's on real time.
    void Step(double gameDeltaSeconds, double realDeltaSeconds);

    // Engine hooks: Update steps with the engine's frame times.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    std::shared_ptr<ZCWebQueue> mWebQueue;
};

}  // namespace town
