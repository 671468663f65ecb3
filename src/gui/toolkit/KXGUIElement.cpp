/*
 * Implements what GUI elements share: placement, parenting, muting, child lookup, button wiring
 * and the screen hooks. Work on a subtree goes through the element's scene object, so without one
 * the methods return early or give an empty result. The node and the view are cached on first use,
 * and screen placement converts through that view. Muting and enabling travel down to the buttons,
 * which switch their own touch bodies. Moving an element by screen position ends by realigning the
 * touch bodies below it.
 */
#include "gui/toolkit/KXGUIElement.h"

#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/SessionActionIndex.h"
#include "gui/toolkit/ZN2DBody.h"
#include "gui/toolkit/atlas/ZNAtlasSprite.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/TwoShadeButton.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Clock.h"

namespace town {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;

int32_t KXGUIElement::instanceCount = 0;

namespace {

// Walks the object itself, then its children depth first in child order, until visit says stop;
// inactive objects are entered only with includeInactive.
template <class Visit>
bool Walk(const SceneObject& object, bool includeInactive, const Visit& visit) {
    // An inactive object cuts off its whole subtree, since nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !object.activeInHierarchy()) return false;
    if (visit(object)) return true;
    for (const platform::SceneObjectPtr& child : object.children()) {
        if (Walk(*child, includeInactive, visit)) return true;
    }
    return false;
}

// Depth-first search that ends at the first match. An object may carry several elements, and they
// are tested in component order before the walk goes on to its children.
std::shared_ptr<KXGUIElement> FindFirst(
    const SceneObject* root, bool includeInactive,
    const std::function<bool(const SceneObject&, const KXGUIElement&)>& matches) {
    std::shared_ptr<KXGUIElement> found;
    if (!root) return found;
    Walk(*root, includeInactive, [&](const SceneObject& object) {
        for (const auto& element : object.GetComponents<KXGUIElement>()) {
            if (matches(object, *element)) {
                found = element;
                return true;
            }
        }
        return false;
    });
    return found;
}

}  // namespace

platform::Transform* KXGUIElement::tform() {
    // A null answer is not kept, so an element asked before it has a node asks again next time.
    if (_tform == nullptr) _tform = transform();
    return _tform;
}

// The view is cached weakly, so once it is gone the next call searches upward from the node again.
GUIView* KXGUIElement::View() {
    if (auto cached = _view.lock()) return cached.get();
    GUIView* found = GUIView::GetParentView(tform());
    if (found != nullptr) _view = std::static_pointer_cast<GUIView>(found->shared_from_this());
    return found;
}

platform::Transform* KXGUIElement::GetParent() const { return _tform ? _tform->parent() : nullptr; }

std::shared_ptr<KXGUIElement> KXGUIElement::Create() {
    // In a fresh process the first object is named "KXGUIElement_0" and the counter then stands at
    // 1.
    auto object = SceneObject::Create("KXGUIElement_" + std::to_string(InstanceID()));
    auto element = object->AddComponent<KXGUIElement>();
    element->SetParent(nullptr);
    return element;
}

std::shared_ptr<KXGUIElement> KXGUIElement::Create(KXGUIElement* parent) {
    // The element passes through the main view first; the second SetParent moves it under the
    // parent and takes over that parent's mute.
    auto element = Create();
    element->SetParent(parent);
    return element;
}

Vector3 KXGUIElement::WorldPosition() {
    platform::Transform* node = tform();
    return node ? node->position() : Vector3();
}

void KXGUIElement::SetWorldPosition(Vector3 position) {
    platform::Transform* node = tform();
    // An equal position returns here, which spares the mesh rebuild of the whole subtree.
    if (!node || node->position() == position) return;
    node->SetPosition(position);
    ZNSprite::MeshUpdateHierarchy(sceneObject());
}

void KXGUIElement::SetActive(bool active) {
    if (SceneObject* object = sceneObject()) object->SetActiveRecursively(active);
}

bool KXGUIElement::IsActive() const {
    const SceneObject* object = sceneObject();
    // Reads the object's own switch, so the answer can be true while an inactive parent keeps the
    // element off.
    return object && object->activeSelf();
}

void KXGUIElement::SetVisible(bool visible) {
    SceneObject* object = sceneObject();
    if (!object) return;
    if (auto renderer = object->GetComponent<platform::Renderer>()) renderer->SetEnabled(visible);
}

bool KXGUIElement::Visible() const {
    const SceneObject* object = sceneObject();
    if (!object) return false;
    auto renderer = object->GetComponent<platform::Renderer>();
    return renderer && renderer->enabled();
}

void KXGUIElement::SetParent(KXGUIElement* element) {
    SetTransformParent(element);
    EnforceMuteFromParent(element);
}

void KXGUIElement::SetParent(KXGUIElement* element, bool bEnforceMuteFromParent) {
    SetTransformParent(element);
    if (bEnforceMuteFromParent) EnforceMuteFromParent(element);
}

void KXGUIElement::SetTransformParent(KXGUIElement* parent) {
    SceneObject* object = sceneObject();
    if (!object) return;
    SceneObject* parentObject = parent ? parent->sceneObject() : nullptr;
    // A parent that has lost its scene object counts as no parent. Without a main view either, the
    // object ends up with no parent at all.
    if (!parentObject) {
        if (GUIMainView* main = GUIMainView::GetInstance()) parentObject = main->sceneObject();
    }
    object->SetParent(parentObject);
    // Asked after the reparenting, so that a first lookup, which is then cached, climbs from the
    // new place in the tree.
    if (GUIView* view = View()) {
        if (SceneObject* viewObject = view->sceneObject()) object->SetLayer(viewObject->layer());
    }
}

void KXGUIElement::SetTransformParent(platform::Transform* parent) {
    SceneObject* object = sceneObject();
    if (!object) return;
    object->SetParent(parent ? parent->sceneObject() : nullptr);
    object->SetLayer(0);
}

void KXGUIElement::EnforceMuteFromParent(KXGUIElement* element) {
    if (!element || !element->Muted()) return;
    muted = true;
    MuteButtons(true);
}

// Goes through the virtual SetMuted, so a button also switches its touch body and an unmutable one
// can decline.
void KXGUIElement::MuteButtons(bool mute) {
    SetMuted(mute);
    SceneObject* object = sceneObject();
    if (!object) return;
    for (const auto& element : object->GetComponentsInChildren<KXGUIElement>(true)) {
        // The subtree query also returns this element, which was handled above. Other elements on
        // the same object are still set here.
        if (element.get() != this) element->SetMuted(mute);
    }
}

platform::Bounds KXGUIElement::TotalBounds() {
    SceneObject* object = sceneObject();
    if (!object) return platform::Bounds();
    // Starts empty rather than as a default box, which would pull the origin into the union:
    // sprites spanning x 10 to 20 and 30 to 40 give 10 to 40, not 0 to 40.
    std::optional<platform::Bounds> total;
    for (const auto& sprite : object->GetComponentsInChildren<ZNSprite>(false)) {
        const platform::Bounds bounds = sprite->GetBounds();
        if (total) {
            total->Encapsulate(bounds);
        } else {
            total = bounds;
        }
    }
    return total.value_or(platform::Bounds());
}

std::shared_ptr<KXGUIElement> KXGUIElement::FindChild(std::string_view name) const {
    // Only objects that carry an element are tested, so a plain object with the same name is
    // passed over and the search goes on.
    return FindFirst(sceneObject(), true, [name](const SceneObject& object, const KXGUIElement&) {
        return object.name() == name;
    });
}

KXGUIElement::KXGUIElement() = default;

KXGUIElement::~KXGUIElement() = default;

void KXGUIElement::SetSessionActionId(std::optional<std::string> sessionActionId) {
    // Setting the same tag again must not report a change, or the tag indexes above would be
    // rebuilt for nothing.
    if (sessionActionId == sessionActionId_) return;
    sessionActionId_ = std::move(sessionActionId);
    if (SceneObject* object = sceneObject()) object->NoteTreeBelowChanged();
}

std::shared_ptr<KXGUIElement> KXGUIElement::FindChildSessionActionId(
    std::string_view sessionActionId, bool includeInactive) const {
    const SceneObject* root = sceneObject();
    if (!root || (!includeInactive && !root->activeInHierarchy())) return nullptr;
    if (!sessionActions_) sessionActions_ = std::make_unique<SessionActionIndex>();
    // An element is active in the hierarchy only when every object above it is, the walk's rule.
    for (const SessionActionIndex::Entry& entry : sessionActions_->Tagged(*root, sessionActionId)) {
        // The index lists inactive elements too, so activity is tested at the time of the lookup.
        if (includeInactive || entry.element->sceneObject()->activeInHierarchy())
            return std::static_pointer_cast<KXGUIElement>(entry.element->shared_from_this());
    }
    return nullptr;
}

std::shared_ptr<KXGUIElement> KXGUIElement::FindLastChildSessionActionId(
    std::string_view sessionActionId) const {
    const SceneObject* root = sceneObject();
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (!sessionActions_) sessionActions_ = std::make_unique<SessionActionIndex>();
    const auto tagged = sessionActions_->Tagged(*root, sessionActionId);
    // Walks the matches backwards, so the first active one met is the last in tree order: with A
    // and B active and C inactive, B is returned.
    for (auto it = tagged.rbegin(); it != tagged.rend(); ++it) {
        if (it->element->sceneObject()->activeInHierarchy())
            return std::static_pointer_cast<KXGUIElement>(it->element->shared_from_this());
    }
    return nullptr;
}

std::shared_ptr<KXGUIElement> KXGUIElement::FirstActiveElement() const {
    const SceneObject* root = sceneObject();
    return root ? root->GetComponentInChildren<KXGUIElement>(false) : nullptr;
}

std::shared_ptr<KXGUIElement> KXGUIElement::FindDynamicSubElementSessionActionId(
    std::string_view /*sessionActionId*/, bool /*includeInactive*/) {
    return nullptr;
}

std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> KXGUIElement::CacheChildren() const {
    std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> children;
    const SceneObject* object = sceneObject();
    if (!object) return children;
    // The object's own elements stay out: an element holding itself would never be freed.
    const auto cache = [&children](const SceneObject& node) {
        for (const auto& element : node.GetComponents<KXGUIElement>()) {
            // An existing key is left untouched by emplace, so when one object carries two
            // elements the first component is the one kept.
            children.emplace(node.name(), element);
        }
        return false;
    };
    for (const platform::SceneObjectPtr& child : object->children()) Walk(*child, true, cache);
    return children;
}

void KXGUIElement::OnScreenStart(KXGUIScreen* screen) {
    for (const auto& child : guiElements) {
        // Entries are weak and may be gone, or still be held somewhere after being destroyed; both
        // kinds are skipped.
        if (auto element = child.lock(); element && !element->IsDestroyed())
            element->OnScreenStart(screen);
    }
}

void KXGUIElement::OnScreenEnd(KXGUIScreen* screen) {
    // Clears the mute of the whole subtree before the children get their end hook, so a screen
    // that ended while muted is not still muted when it is pushed again.
    MuteButtons(false);
    for (const auto& child : guiElements) {
        if (auto element = child.lock(); element && !element->IsDestroyed())
            element->OnScreenEnd(screen);
    }
}

Vector2 KXGUIElement::GetScreenPosition() {
    GUIView* view = View();
    if (!view) return Vector2();
    const Vector3 screen = view->WorldToScreen(WorldPosition());
    // The view's y grows upward and the result's grows downward: at a screen height of 768, a y of
    // 700 becomes 68.
    return Vector2(screen.x, KXGUI::GetScreenHeight() - screen.y);
}

void KXGUIElement::SetScreenPosition(Vector2 pos) {
    GUIView* view = View();
    platform::Transform* node = tform();
    if (!view || !node) return;
    const Vector3 world = view->ScreenToWorld(Vector3(pos.x, KXGUI::GetScreenHeight() - pos.y, 0));
    // Only x and y come from the converted point; the node keeps its own world z, and with it its
    // depth among the other elements.
    node->SetPosition(Vector3(world.x, world.y, node->position().z));
    // Must follow the move, because the touch bodies copy the placement their nodes have at this
    // moment.
    UpdateColliderTransforms();
}

void KXGUIElement::SetScreenPosition(float pos_x, float pos_y) {
    SetScreenPosition(Vector2(pos_x, pos_y));
}

void KXGUIElement::SetPosition(float pos_x, float pos_y, float pos_z) {
    if (platform::Transform* node = tform()) {
        // The depth goes first because SetScreenPosition keeps the world z it finds. Set
        // afterwards, it could shift the element on screen under a rotated parent.
        Vector3 local = node->localPosition();
        local.z = pos_z;
        node->SetLocalPosition(local);
    }
    SetScreenPosition(pos_x, pos_y);
}

void KXGUIElement::SetLookAt(Vector3 position, Vector3 up) {
    if (platform::Transform* node = tform()) node->LookAt(position, up);
}

void KXGUIElement::UpdateCollider() {
    SceneObject* object = sceneObject();
    if (!object) return;
    auto body = object->GetComponent<ZN2DBody>();
    // A disabled body is left alone, since the off and on below would switch it on.
    if (!body || !body->enabled()) return;
    body->SetEnabled(false);
    body->SetEnabled(true);
}

void KXGUIElement::ReregisterColliders() {
    SceneObject* object = sceneObject();
    if (!object) return;
    for (const auto& body : object->GetComponentsInChildren<ZN2DBody>(false)) {
        if (body->enabled()) body->ReregisterTouchable();
    }
}

void KXGUIElement::UpdateColliderTransforms() {
    SceneObject* object = sceneObject();
    if (!object) return;
    for (ZN2DBody* body : colliderBodies_.Of(*object)) body->MatchTransform3D();
}

void KXGUIElement::EnableButtons(bool enabled) {
    SceneObject* object = sceneObject();
    if (!object) return;
    // The flag doubles as the include-inactive argument, so disabling passes over buttons on
    // inactive nodes and they keep their state.
    for (const auto& button : object->GetComponentsInChildren<KXGUIButton>(enabled)) {
        button->SetButtonEnabled(enabled);
    }
}

void KXGUIElement::EnableRejectButton(bool enabled) {
    SceneObject* object = sceneObject();
    if (!object) return;
    Walk(*object, false, [enabled](const SceneObject& node) {
        auto sprite = node.GetComponent<ZNAtlasSprite>();
        // Matches by part of the frame name, so a longer name containing this text counts too.
        // Both returns are false to keep the walk going, so each match among the active nodes is
        // handled.
        if (!sprite || !sprite->sprite ||
            sprite->sprite->name.find("ActionStrip_Cancel.png") == std::string::npos)
            return false;
        sprite->color.a = enabled ? 1.0f : 0.25f;
        if (auto button = node.GetComponent<KXGUIButton>()) button->SetButtonEnabled(enabled);
        return false;
    });
}

KXGUIButton* KXGUIElement::AttachActionToButton(KXGUIButton* button, const ClickAction& action) {
    if (!button) return nullptr;
    // Listeners run in the order they are added, so the highlight resets after the action. Each
    // call appends, so attaching twice runs the action twice.
    AttachAnalyticsToButton(button->name(), button);
    button->AddClickEvent(action);
    // Holds plain pointers to this element and the button, so the element must outlive the
    // listener or clear it with ClearButtonActions.
    button->AddClickEvent([this, button] { ReactivateButton(button); });
    return button;
}

KXGUIButton* KXGUIElement::AttachActionToButton(std::string_view buttonName,
                                                const ClickAction& action) {
    // An unknown name and an element that is not a button both end as null here, and nothing is
    // attached.
    auto button = std::dynamic_pointer_cast<KXGUIButton>(FindChild(buttonName));
    return button ? AttachActionToButton(button.get(), action) : nullptr;
}

void KXGUIElement::ClearButtonActions(KXGUIButton* button) {
    // Takes off the whole list, including the analytics and highlight listeners that
    // AttachActionToButton added.
    if (button) button->ClearClickEvents();
}

void KXGUIElement::ClearButtonActions(std::string_view buttonName) {
    ClearButtonActions(std::dynamic_pointer_cast<KXGUIButton>(FindChild(buttonName)).get());
}

void KXGUIElement::ReactivateButton(KXGUIButton* button) {
    if (!button || !button->sceneObject()) return;
    if (auto shades = button->sceneObject()->GetComponent<TwoShadeButton>())
        shades->ResetHighlightState();
}

float KXGUIElement::Alpha() {
    SceneObject* object = sceneObject();
    auto sprite = object ? object->GetComponent<ZNSprite>() : nullptr;
    // An element without a sprite reports 0, the same value as a fully transparent one.
    return sprite ? sprite->color.a : 0.0f;
}

void KXGUIElement::SetAlpha(float value) {
    SceneObject* object = sceneObject();
    if (auto sprite = object ? object->GetComponent<ZNSprite>() : nullptr) sprite->color.a = value;
}

void KXGUIElement::StartTimer() {
    startTime = DateTime(platform::Clock::UtcNowTicks(), DateTimeKind::Utc);
}

double KXGUIElement::ElapsedTime() const {
    // Divides as floating point, so parts of a millisecond survive: one and a half times
    // TicksPerMillisecond gives 1.5. The clock is wall time, so setting it back can make the
    // result negative.
    return static_cast<double>(platform::Clock::UtcNowTicks() - startTime.Ticks()) /
           static_cast<double>(DateTime::TicksPerMillisecond);
}

void KXGUIElement::OnDisable() {
    // Reads the cached view directly, so disabling never starts a view lookup; with no live view
    // cached there is nothing to remove.
    if (auto view = _view.lock())
        view->RemoveRefreshEvent(
            RefreshQueue::Callback::Of(this, &KXGUIElement::ReregisterColliders));
}

void KXGUIElement::OnDestroy() {
    // Uses the lookup that never creates a manager, since GetInstance could make a new scene
    // object during teardown. For an element that is not whitelisted the call changes nothing.
    if (KXGUI* gui = KXGUI::GetCurrentInstance()) gui->UnWhitelistElement(this);
}

}  // namespace town
