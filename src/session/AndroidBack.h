// The device's back button (and the Home key) for the whole app: the close actions of the open
// screens, most recent on top, and the quit question when none is registered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace town {

class KXGUIElement;
class Session;

// A component on the scene object "AndroidBack", made on first use and kept for the whole
// process, across session rebuilds; without a scene it is a plain object that only keeps its
// stacks. Main thread only.
class AndroidBack : public platform::Component {
  public:
    // A close action. Actions are compared by identity, so each is held by a shared pointer and
    // two registrations are the same action exactly when they share the callable; a null
    // pointer is an empty registration.
    using Action = std::shared_ptr<const std::function<void()>>;

    static constexpr const char* kObjectName = "AndroidBack";
    // Frames skipped after a handled press: a held key acts once every 21 frames.
    static constexpr int32_t kPressDelay = 20;

    // The single handler, made on first use (on a new "AndroidBack" object while a scene
    // exists); a handler whose scene went away is made anew, empty.
    static AndroidBack* getInstance();
    // The handler without ever making one; null when there is none.
    static AndroidBack* CurrentInstance();

    // Remembers the current session (not owned).
    void addSession(Session* session) { this->session = session; }
    Session* CurrentSession() const { return session; }

    // Pushes the pair, unless `owner` is already the owner on top.
    void push(Action action, KXGUIElement* owner);
    // Pops pairs until one with an action comes off and answers it; null once the stacks run
    // empty.
    Action pop();
    // Removes the topmost pair whose action is `action` and answers that action; the pairs above
    // and below it stay. An action not on the stack is answered unchanged and nothing moves.
    Action pop(const Action& action);
    // The owner on top; null when empty.
    KXGUIElement* getTopObject() const;
    size_t Height() const { return actionStack.size(); }

    bool IsQuiting() const { return isQuiting; }
    bool IsShowingQuitDlg() const { return isShowingQuitDlg; }

    // Polls Home and Escape once a frame (see the .cpp for the order of the checks).
    void Update() override;

  private:
    // The quit question's answers.
    void OnQuitYes();
    void OnQuitNo();
    // Requests "Stopping", then quits the engine 0.3 s of game time later.
    static platform::Routine QuitAfterStopping(Session* session);

    static inline std::shared_ptr<AndroidBack> instance;
    int32_t delay = 0;
    bool isQuiting = false;
    bool isShowingQuitDlg = false;
    Session* session = nullptr;
    // In step: objectStack[i] owns actionStack[i]; owners are never dereferenced here.
    std::vector<Action> actionStack;
    std::vector<KXGUIElement*> objectStack;
};

}  // namespace town
