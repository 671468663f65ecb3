#include "guidance/RestrictInteraction.h"

#include <memory>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIDummyElement.h"
#include "platform/engine/SceneObject.h"
#include "world/simulation/Simulation.h"

namespace town {

KXGUIElement* RestrictInteraction::RESTRICT_ALL_UI_ELEMENT() {
    static const platform::SceneObjectPtr dummy = platform::SceneObject::Create("dummy");
    static const std::shared_ptr<KXGUIDummyElement> element =
        dummy->AddComponent<KXGUIDummyElement>();
    return element.get();
}

void RestrictInteraction::AddWhitelistElement(KXGUIElement* element) {
    KXGUI::WhitelistElement(element);
    KXGUI::RestoreWhiteList();
}

void RestrictInteraction::RemoveWhitelistElement(KXGUIElement* element) {
    KXGUI::UnWhitelistElement(element);
    KXGUI::ResetWhiteList();
}

bool RestrictInteraction::ContainsWhitelistElement(KXGUIElement* element) {
    return KXGUI::CheckWhitelisted(element);
}

void RestrictInteraction::AddWhitelistSimulated(Simulation& simulation, const Identity& id) {
    simulation.WhitelistSimulated(id);
}

void RestrictInteraction::AddWhitelistSimulated(Simulation& simulation, int32_t did) {
    simulation.WhitelistSimulated(did);
}

void RestrictInteraction::RemoveWhitelistSimulated(Simulation& simulation, const Identity& id) {
    simulation.UnWhitelistSimulated(id);
}

void RestrictInteraction::RemoveWhitelistSimulated(Simulation& simulation, int32_t did) {
    simulation.UnWhitelistSimulated(did);
}

void RestrictInteraction::AddWhitelistExpansion(Simulation& simulation, int32_t did) {
    simulation.WhitelistExpansion(did);
}

void RestrictInteraction::RemoveWhitelistExpansion(Simulation& simulation, int32_t did) {
    simulation.UnWhitelistExpansion(did);
}

}  // namespace town
