/*
 * Hides a quest slot that has scrolled out of its range and tells the caller on which side it
 * lies. OnUpdate needs a scene object, which it uses unchecked.
 */
#include "gui/screens/KXGUIQuestTrackerSlot.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"

namespace town {

namespace {

// Switches renderers, not the active state, so a hidden slot stays active. The slot's own renderer
// and the background are each optional.
void Draw(platform::SceneObject& object, bool on) {
    if (auto renderer = object.GetComponent<platform::Renderer>()) renderer->SetEnabled(on);
    if (platform::SceneObjectPtr background = object.FindInChildren("questbackground"))
        if (auto renderer = background->GetComponent<platform::Renderer>())
            renderer->SetEnabled(on);
}

}  // namespace

void KXGUIQuestTrackerSlot::RegisterComponentType() {
    if (!platform::ComponentRegistry::Find("KXGUIQuestTrackerSlot"))
        platform::ComponentRegistry::Register<KXGUIQuestTrackerSlot>("KXGUIQuestTrackerSlot");
}

KXGUIQuestTrackerSlot::QuestTrackerState KXGUIQuestTrackerSlot::OnUpdate(float upperBound,
                                                                         float lowerBound) {
    platform::SceneObject& object = *sceneObject();
    const float y = GetScreenPosition().y;
    // Both bounds are inside: with 100 and 500, y = 99 is above, 100 and 500 are in bounds, and
    // 501 is below.
    if (y < upperBound) {
        Draw(object, false);
        return QuestTrackerState::AboveBounds;
    }
    if (y > lowerBound) {
        Draw(object, false);
        return QuestTrackerState::BelowBounds;
    }
    const platform::SceneObjectPtr parent = object.parent();
    // Under an inactive or missing parent the renderers keep their state, yet the result is still
    // InBounds.
    if (parent && parent->activeInHierarchy()) Draw(object, true);
    return QuestTrackerState::InBounds;
}

}  // namespace town
