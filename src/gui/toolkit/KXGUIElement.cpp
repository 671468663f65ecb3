#include "gui/toolkit/KXGUIElement.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

int32_t KXGUIElement::instanceCount = 0;

namespace {

std::shared_ptr<KXGUIElement> FindNamed(const platform::SceneObject& object,
                                        std::string_view name) {
    if (object.name() == name) {
        if (auto element = object.GetComponent<KXGUIElement>()) return element;
    }
    for (const platform::SceneObjectPtr& child : object.children()) {
        if (auto found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void KXGUIElement::SetActive(bool active) {
    if (platform::SceneObject* object = sceneObject()) object->SetActiveRecursively(active);
}

bool KXGUIElement::IsActive() const {
    const platform::SceneObject* object = sceneObject();
    return object && object->activeSelf();
}

void KXGUIElement::SetVisible(bool visible) {
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    if (auto renderer = object->GetComponent<platform::Renderer>()) renderer->SetEnabled(visible);
}

bool KXGUIElement::Visible() const {
    const platform::SceneObject* object = sceneObject();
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
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    platform::SceneObject* parentObject = parent ? parent->sceneObject() : nullptr;
    object->SetParent(parentObject);
    if (parentObject) object->SetLayer(parentObject->layer());
}

void KXGUIElement::SetTransformParent(platform::Transform* parent) {
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    object->SetParent(parent ? parent->sceneObject() : nullptr);
    object->SetLayer(0);
}

void KXGUIElement::EnforceMuteFromParent(KXGUIElement* element) {
    if (!element || !element->Muted()) return;
    muted = true;
    MuteButtons(true);
}

void KXGUIElement::MuteButtons(bool mute) {
    SetMuted(mute);
    platform::SceneObject* object = sceneObject();
    if (!object) return;
    for (const auto& element : object->GetComponentsInChildren<KXGUIElement>(true)) {
        if (element.get() != this) element->SetMuted(mute);
    }
}

std::shared_ptr<KXGUIElement> KXGUIElement::FindChild(std::string_view name) const {
    const platform::SceneObject* object = sceneObject();
    return object ? FindNamed(*object, name) : nullptr;
}

}  // namespace town
