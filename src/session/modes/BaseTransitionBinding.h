// A selection transition: the change of game mode applied when a world object is selected.
#pragma once

#include <functional>
#include <utility>

namespace town {

class Session;

// Subclasses set their action through Initialize.
class BaseTransitionBinding {
  public:
    using SessionAction = std::function<void(Session&)>;

    virtual ~BaseTransitionBinding() = default;

    void Initialize(SessionAction value) { action = std::move(value); }
    // Runs the action with the session; nothing before Initialize.
    void Apply(Session& session) const {
        if (action) action(session);
    }

  protected:
    SessionAction action;
};

}  // namespace town
