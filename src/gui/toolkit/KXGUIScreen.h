// The base of every full screen and dialog: the session, the builder's name-keyed maps, the
// per-frame callback, dialog-button analytics and the touch-absorbing background.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "foundation/Value.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIElement.h"

namespace town {

class KXGUILabel;
class KXGUIProgressMeter;
class Session;

class KXGUIScreen : public KXGUIElement {
  public:
    // Labels, meters and free values that the screen builder updates by key; not owned.
    std::unordered_map<std::string, KXGUILabel*> dynamicLabels;
    std::unordered_map<std::string, KXGUIProgressMeter*> dynamicMeters;
    std::unordered_map<std::string, Value> dynamicProperties;
    // Fired once per frame while the screen is active.
    EventDispatcher<KXGUIScreen*, Session*> UpdateCallback;
    // Fired by the screen builder when it caches a released screen for reuse.
    EventDispatcher<> OnPutIntoCache;
    // The running session; screens made by the builder get it right after creation.
    Session* session = nullptr;

    KXGUIScreen() = default;

    // A new "KXGUIScreen_<n>" object with a screen under the parent.
    static std::shared_ptr<KXGUIScreen> Create(KXGUIElement* parent, Session* session);
    void Initialize(KXGUIElement* parent, Session* session);

    // Under the main view at its own depth, the maps emptied, and the background behind a
    // "touch_mask" child.
    void Awake() override;
    // Deactivated, then destroyed, after leaving any guidance step.
    virtual void Close();
    // Clears the dialog-showing flag, unmutes the buttons and makes the screen inactive.
    virtual void Deactivate();
    void Update() override;
    virtual bool UsedInSessionAction() const { return usedInSessionAction; }
    virtual void SetUsedInSessionAction(bool value) { usedInSessionAction = value; }
    // Restarts the timer and logs each tap with the time since, when there is a session.
    void AttachAnalyticsToButton(const std::string& buttonName, KXGUIButton* button) override;

    // The class name without its namespace, as the dialog analytics name the screen.
    std::string ClassName() const;
    // "name (ClassName)", as the stack's debug print shows a screen.
    std::string ToString() const;

    // Registers the screen classes for object templates.
    static void RegisterComponentTypes();

  private:
    bool usedInSessionAction = false;
};

}  // namespace town
