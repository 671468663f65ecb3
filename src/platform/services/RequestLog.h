// A locked list of the requests a recorder stand-in was asked, with the answer it gives.
#pragma once

#include <mutex>
#include <vector>

namespace town::platform {

template <typename Request>
class RequestLog {
  public:
    // Records the request and returns the configured answer.
    bool Record(Request request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
        return answer_;
    }
    std::vector<Request> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void SetAnswer(bool answer) {
        std::lock_guard lock(mutex_);
        answer_ = answer;
    }
    // Forgets the requests; the answer is true again.
    void Reset() {
        std::lock_guard lock(mutex_);
        requests_.clear();
        answer_ = true;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    bool answer_ = true;
};

}  // namespace town::platform
