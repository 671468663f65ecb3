// The object named "Cirrant" that carries the request queue and takes the frame, pause and quit
// hooks to the library core; the session driver binds it to the engine.
#pragma once

#include <memory>
#include <string>

namespace town {

class ZCWebQueue;

class CirrantHost {
  public:
    static constexpr const char* kName = "Cirrant";

    CirrantHost() = default;
    CirrantHost(const CirrantHost&) = delete;
    CirrantHost& operator=(const CirrantHost&) = delete;

    std::string Name() const { return kName; }

    // The queue it carries; null until one is added.
    const std::shared_ptr<ZCWebQueue>& WebQueue() const { return mWebQueue; }
    // Adds a new, uninitialised queue (replacing none) and returns it.
    const std::shared_ptr<ZCWebQueue>& AddWebQueue();

    // Once a frame: the queue's tick on game time, then the core's on real time.
    void Update(double gameDeltaSeconds, double realDeltaSeconds);
    // The app paused (true) or resumed (false).
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

  private:
    std::shared_ptr<ZCWebQueue> mWebQueue;
};

}  // namespace town
