// An ordered list of zero-argument listeners that never holds one listener twice.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace town {

// A listener is named by its receiver and operation: adding the same pair again moves it to
// the end instead of keeping two copies. Firing works on the list held when it starts, so a
// listener that adds or removes listeners changes only later firings.
class EventDispatcher {
  public:
    struct Listener {
        const void* receiver = nullptr;
        std::string operation;
        std::function<void()> call;
    };

    virtual ~EventDispatcher() = default;

    // A listener without a callable is ignored.
    virtual void AddListener(Listener listener) {
        if (!listener.call) return;
        RemoveListener(listener.receiver, listener.operation);
        listeners_.push_back(std::move(listener));
    }
    virtual void RemoveListener(const void* receiver, const std::string& operation) {
        std::erase_if(listeners_, [&](const Listener& held) {
            return held.receiver == receiver && held.operation == operation;
        });
    }
    void ClearListeners() { listeners_.clear(); }
    // Calls every listener in order; a listener's exception stops the firing and propagates.
    virtual void FireEvent() {
        const std::vector<Listener> held = listeners_;
        for (const Listener& listener : held) listener.call();
    }
    size_t ListenerCount() const { return listeners_.size(); }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace town
