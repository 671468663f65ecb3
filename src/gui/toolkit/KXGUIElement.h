// The base component of every screen, dialog and widget of the game's GUI layer.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/DateTime.h"
#include "gui/toolkit/SubtreeBodies.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class Transform;
}

class GUIView;
class KXGUIButton;
class KXGUIScreen;
class SessionActionIndex;

// Finding children by name or guidance tag, muting and enabling the buttons of a subtree,
// screen-pixel placement in the view above, keeping touch bodies aligned with their nodes,
// click actions on buttons, and the screen start and end hooks.
class KXGUIElement : public platform::Component {
  public:
    using ClickAction = std::function<void()>;

    // Child elements listed in the object template; the screen hooks are passed on to them.
    std::vector<std::weak_ptr<KXGUIElement>> guiElements;
    // Set by StartTimer, read by ElapsedTime.
    DateTime startTime;

    KXGUIElement();
    ~KXGUIElement() override;

    // The tag scripted guidance finds this element by; none when untagged.
    const std::optional<std::string>& SessionActionId() const { return sessionActionId_; }
    // A different tag tells the object's tree, so the tag lookups above it look again.
    void SetSessionActionId(std::optional<std::string> sessionActionId);

    // The element's own node, looked up once; null once destroyed.
    platform::Transform* tform();
    // The view on the element's node or the nearest above it, else the main view; looked up
    // once and kept for the element's life.
    GUIView* View();
    // The parent node of the cached node; none while tform was never read.
    platform::Transform* GetParent() const;

    // The running number for generated object names, then one more.
    static int32_t InstanceID() { return instanceCount++; }
    // A new "KXGUIElement_<n>" object carrying a new element, under the main view.
    static std::shared_ptr<KXGUIElement> Create();
    static std::shared_ptr<KXGUIElement> Create(KXGUIElement* parent);

    virtual platform::Vector3 WorldPosition();
    // A different position moves the node and rebuilds the subtree's sprite meshes; an equal one
    // changes nothing.
    virtual void SetWorldPosition(platform::Vector3 position);

    // The element's scene object and all its descendants become active or inactive.
    virtual void SetActive(bool active);
    // Whether the element's scene object is active.
    bool IsActive() const;
    // Switches the renderer of the element's own scene object, when it has one; children are
    // untouched.
    virtual void SetVisible(bool visible);
    // Whether the renderer of the element's own object is on; false when it has none.
    bool Visible() const;

    // SetTransformParent, then takes the parent's mute.
    virtual void SetParent(KXGUIElement* element);
    virtual void SetParent(KXGUIElement* element, bool bEnforceMuteFromParent);
    // Under the parent's node, or the main view's node when there is none; the object takes the
    // layer of its view's object.
    void SetTransformParent(KXGUIElement* parent);
    // Under a plain scene node (a world visual's node); the layer becomes 0.
    void SetTransformParent(platform::Transform* parent);
    // A muted parent mutes the element and its subtree; an unmuted one changes nothing.
    void EnforceMuteFromParent(KXGUIElement* element);

    virtual bool Muted() const { return muted; }
    virtual void SetMuted(bool value) { muted = value; }
    // Sets Muted on the element and every element of its subtree, inactive ones included.
    virtual void MuteButtons(bool mute);

    // The union of the world bounds of the sprites among the active nodes of the subtree; an
    // empty box at the origin when there are none.
    virtual platform::Bounds TotalBounds();
    float TotalWidth() { return TotalBounds().size().x; }

    // Lookups walk the element itself first, then its descendants depth first in child order.
    // The first element whose scene object is named exactly `name`, inactive ones included.
    std::shared_ptr<KXGUIElement> FindChild(std::string_view name) const;
    // That element when it is a T (the widget a template names), else null.
    template <class T>
    T* FindChildAs(std::string_view name) const {
        return dynamic_cast<T*>(FindChild(name).get());
    }
    // The first element tagged exactly `sessionActionId`; inactive ones only when asked.
    // Answered from the subtree's tag index, which one walk builds again only after the subtree
    // changed, so asking every frame costs a lookup.
    std::shared_ptr<KXGUIElement> FindChildSessionActionId(std::string_view sessionActionId,
                                                           bool includeInactive) const;
    // The last active element tagged exactly `sessionActionId` in the same order, and the first
    // active element of the subtree (the entry a scrolled list's marker stands for); null when
    // none.
    std::shared_ptr<KXGUIElement> FindLastChildSessionActionId(
        std::string_view sessionActionId) const;
    std::shared_ptr<KXGUIElement> FirstActiveElement() const;
    // Dialogs that build their content on demand search it here; none by default.
    virtual std::shared_ptr<KXGUIElement> FindDynamicSubElementSessionActionId(
        std::string_view sessionActionId, bool includeInactive);
    // Object name -> element over the subtree below this object; the first of a name stays.
    std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> CacheChildren() const;

    // The screen stack's hooks, passed on to the listed child elements.
    virtual void OnScreenStart(KXGUIScreen* screen);
    virtual void OnScreenEnd(KXGUIScreen* screen);

    // Screen pixels, origin at the top left, y down.
    platform::Vector2 GetScreenPosition();
    // Keeps the world depth, then aligns the subtree's touch bodies.
    void SetScreenPosition(platform::Vector2 pos);
    virtual void SetScreenPosition(float pos_x, float pos_y);
    // The local depth becomes pos_z, then the screen position is set.
    void SetPosition(float pos_x, float pos_y, float pos_z);
    void SetPosition(platform::Vector3 pos) { SetPosition(pos.x, pos.y, pos.z); }
    void SetLookAt(platform::Vector3 position, platform::Vector3 up);

    // The own enabled touch body switched off and on again, so it registers with its view anew.
    void UpdateCollider();
    // Every enabled touch body among the active nodes of the subtree registers anew.
    void ReregisterColliders();
    // Every touch body of the subtree, inactive ones included, copies its node's placement.
    void UpdateColliderTransforms();

    // Sets enabled on the subtree's buttons; inactive ones only when enabling.
    void EnableButtons(bool enabled);
    // Dims (alpha 0.25) and disables, or restores, the cancel-strip buttons of the subtree.
    void EnableRejectButton(bool enabled);
    // Analytics, the action, then the highlight reset, as click listeners; none for no button.
    KXGUIButton* AttachActionToButton(KXGUIButton* button, const ClickAction& action);
    KXGUIButton* AttachActionToButton(std::string_view buttonName, const ClickAction& action);
    void ClearButtonActions(KXGUIButton* button);
    void ClearButtonActions(std::string_view buttonName);
    // Resets the highlight of the button's two-shade component, when it has one.
    void ReactivateButton(KXGUIButton* button);
    // Screens start their timer and add a dialog-analytics listener here.
    virtual void AttachAnalyticsToButton(const std::string& buttonName, KXGUIButton* button) {}

    // The alpha of the own sprite's colour; writing keeps the mesh colours until the next rebuild.
    float Alpha();
    void SetAlpha(float value);

    void StartTimer();
    // Milliseconds since StartTimer.
    double ElapsedTime() const;

    virtual void GUIUpdate() {}

    void Awake() override {}
    void OnEnable() override {}
    // Takes the collider refresh out of the view's end-of-frame queue.
    void OnDisable() override;
    // Counts once less in the interaction whitelist of the manager, when there is one.
    void OnDestroy() override;

    // Starts at 0 in a fresh process.
    static int32_t instanceCount;

  private:
    std::optional<std::string> sessionActionId_;
    // Made on the first tag lookup from this element.
    mutable std::unique_ptr<SessionActionIndex> sessionActions_;
    bool muted = false;
    std::weak_ptr<GUIView> _view;
    platform::Transform* _tform = nullptr;
    // The subtree's touch bodies, which UpdateColliderTransforms realigns.
    SubtreeBodies colliderBodies_;
};

}  // namespace town
