// The game state's JSON text read into the backend's data on the decode worker, to poll.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace town {

class CirrantDictionary;

// Made by Read on a frame that must stay short: the text is the state as it stood on that frame,
// so later changes of the state do not reach the data. The read sends nothing; its maker sends
// the data once isDone.
class GameDataAhead {
  public:
    // Posts the read of the text to the decode worker; a worker that runs jobs at once has read
    // it before this returns.
    static std::shared_ptr<GameDataAhead> Read(std::string gameData);

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // The data read; null while the read runs or when the text is no JSON object.
    const std::shared_ptr<CirrantDictionary>& Data() const { return data_; }

  private:
    std::shared_ptr<CirrantDictionary> data_;
    std::atomic<bool> done_{false};
};

}  // namespace town
