// The listeners of a store stand-in and the answers it delivers to them: at once, or held until
// a test lets them go, as a store answers later than the call that asked.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace town::platform {

template <typename Listener>
class StandInAnswers {
  public:
    void Add(Listener* listener) {
        std::lock_guard lock(mutex);
        if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
            listeners.push_back(listener);
    }

    void Remove(Listener* listener) {
        std::lock_guard lock(mutex);
        std::erase(listeners, listener);
    }

    // Calls each listener subscribed when the answer is delivered; a copy, as a handler may
    // unsubscribe.
    void Answer(std::function<void(Listener&)> call) {
        auto deliver = [this, call = std::move(call)] {
            std::vector<Listener*> current;
            {
                std::lock_guard lock(mutex);
                current = listeners;
            }
            for (Listener* listener : current) call(*listener);
        };
        {
            std::lock_guard lock(mutex);
            if (hold) {
                held.push_back(std::move(deliver));
                return;
            }
        }
        deliver();
    }

    void Hold(bool on) {
        std::lock_guard lock(mutex);
        hold = on;
    }

    void DeliverHeld() {
        std::deque<std::function<void()>> due;
        {
            std::lock_guard lock(mutex);
            due.swap(held);
        }
        for (auto& deliver : due) deliver();
    }

    // Forgets the held answers and delivers at once again; the listeners stay subscribed.
    void Reset() {
        std::lock_guard lock(mutex);
        held.clear();
        hold = false;
    }

  private:
    std::recursive_mutex mutex;
    std::vector<Listener*> listeners;
    std::deque<std::function<void()>> held;
    bool hold = false;
};

}  // namespace town::platform
