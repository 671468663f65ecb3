// Plain event fields: ordered listener lists of zero to three arguments, and the latching
// ready event that runs late listeners at once.
#pragma once

#include <utility>
#include <vector>

#include "gui/toolkit/Listener.h"

namespace town {

template <class... Args>
class EventDispatcher {
  public:
    using ListenerType = Listener<void(Args...)>;
    using Snapshot = typename ListenerList<void(Args...)>::Snapshot;

    // The listeners as one callable that calls them in order (empty when there are none).
    class Chain {
      public:
        Chain() = default;
        explicit Chain(Snapshot items) : items_(std::move(items)) {}
        explicit operator bool() const { return items_ != nullptr && !items_->empty(); }
        void operator()(Args... args) const {
            if (items_ == nullptr) return;
            for (const ListenerType& l : *items_) l(args...);
        }
        const Snapshot& Items() const { return items_; }

      private:
        Snapshot items_;
    };

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    bool HasListeners() const { return !listeners_.Empty(); }
    virtual void AddListener(const ListenerType& listener) { listeners_.Add(listener); }
    virtual void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener); }
    void ClearListeners() { listeners_.Clear(); }
    // A listener that throws stops this firing; the exception reaches the caller.
    virtual void FireEvent(Args... args) {
        Snapshot items = listeners_.Current();
        if (items == nullptr) return;
        for (const ListenerType& l : *items) l(args...);
    }

    // Replaces the whole list by the chain's (none: empties it).
    void SetListener(const Chain& chain) { listeners_.Set(chain.Items()); }
    Chain GetListener() const { return Chain(listeners_.Current()); }
    std::vector<ListenerType> GetInvocationList() const {
        Snapshot items = listeners_.Current();
        return items == nullptr ? std::vector<ListenerType>() : *items;
    }

  protected:
    ListenerList<void(Args...)> listeners_;
};

// Fires once; a listener added after that runs at once and is not kept.
class ReadyEventDispatcher : public EventDispatcher<> {
  public:
    bool IsReady() const { return ready_; }

    void AddListener(const ListenerType& listener) override {
        if (listener.IsAbsent()) return;
        if (ready_) {
            listener();
            return;
        }
        EventDispatcher<>::AddListener(listener);
    }
    void FireEvent() override {
        ready_ = true;
        Snapshot items = listeners_.Current();
        listeners_.Clear();
        if (items == nullptr) return;
        for (const ListenerType& l : *items) l();
    }

  private:
    bool ready_ = false;
};

}  // namespace town
