// Touch-event listeners that answer whether they consumed the event; every one is called.
#pragma once

#include "gui/toolkit/Listener.h"
#include "gui/toolkit/ZNEvent.h"

namespace town::Quen {

class ZNEventDispatcher {
  public:
    using ListenerType = Listener<bool(ZNEvent&)>;

    void AddListener(const ListenerType& listener) { listeners_.Add(listener); }
    void RemoveListener(const ListenerType& listener) { listeners_.Remove(listener); }
    void ClearListeners() { listeners_.Clear(); }
    bool HasListeners() const { return !listeners_.Empty(); }

    // The OR of every answer (false without listeners), over the list held when firing began.
    bool FireEvent(ZNEvent& evt) const {
        auto items = listeners_.Current();
        if (items == nullptr) return false;
        bool consumed = false;
        for (const ListenerType& l : *items) consumed = l(evt) || consumed;
        return consumed;
    }

  private:
    ListenerList<bool(ZNEvent&)> listeners_;
};

}  // namespace town::Quen
