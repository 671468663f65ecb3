// A decode worker that keeps its jobs until the test runs them, as a busy worker thread would.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/resources/DecodeWorker.h"

namespace town::test {

class HeldDecodes final : public platform::DecodeWorker {
  public:
    std::vector<Job> jobs;
    void Post(Job job) override { jobs.push_back(std::move(job)); }
    void RunAll() {
        std::vector<Job> running = std::move(jobs);
        jobs.clear();
        for (auto& job : running) job();
    }
};

// Installs a held worker for one test and puts back the immediate one tests run with.
class ScopedHeldDecodes {
  public:
    ScopedHeldDecodes() { platform::DecodeWorker::SetCurrent(held_); }
    ~ScopedHeldDecodes() {
        platform::DecodeWorker::SetCurrent(platform::DecodeWorker::Immediate());
    }
    ScopedHeldDecodes(const ScopedHeldDecodes&) = delete;
    ScopedHeldDecodes& operator=(const ScopedHeldDecodes&) = delete;
    HeldDecodes& operator*() const { return *held_; }
    HeldDecodes* operator->() const { return held_.get(); }

  private:
    std::shared_ptr<HeldDecodes> held_ = std::make_shared<HeldDecodes>();
};

}  // namespace town::test
