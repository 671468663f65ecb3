// The end-of-frame queue of a GUI view: callbacks in the order they were last queued, each at
// most once, with constant-time queueing and removal.
#pragma once

#include <list>
#include <unordered_map>

#include "gui/toolkit/Listener.h"

namespace town {

class RefreshQueue {
  public:
    using Callback = Listener<void()>;

    // A callback already queued moves to the end.
    void Add(const Callback& callback) {
        if (callback.IsAbsent()) return;
        Remove(callback);
        order_.push_back(callback);
        index_.emplace(callback.Id(), std::prev(order_.end()));
    }
    void Remove(const Callback& callback) {
        auto found = index_.find(callback.Id());
        if (found == index_.end()) return;
        order_.erase(found->second);
        index_.erase(found);
    }
    bool Empty() const { return order_.empty(); }
    size_t Count() const { return order_.size(); }

    // Takes the queue and runs it in order; what is queued meanwhile waits for the next run.
    void Run() {
        std::list<Callback> running;
        running.swap(order_);
        index_.clear();
        for (const Callback& callback : running) callback();
    }

  private:
    std::list<Callback> order_;
    std::unordered_map<ListenerId, std::list<Callback>::iterator, ListenerId::Hash> index_;
};

}  // namespace town
