#include "guidance/RestrictInteraction.h"

#include <memory>

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIDummyElement.h"
#include "platform/engine/SceneObject.h"
#include "world/simulation/Simulation.h"

namespace town {

KXGUIElement* RestrictInteraction::RESTRICT_ALL_UI_ELEMENT() {
    // Made again when a new scene replaced the one the last dummy lived in.
    static std::shared_ptr<KXGUIDummyElement> element;
    if (!element || element->IsDestroyed())
        element = platform::SceneObject::Create("dummy")->AddComponent<KXGUIDummyElement>();
    return element.get();
}

void RestrictInteraction::AddWhitelistElement(KXGUIElement* element) {
    KXGUI* gui = KXGUI::GetInstance();
    if (!gui) return;
    gui->WhitelistElement(element);
    gui->RestoreWhiteList();
}

// One count of that entry only: parking the rest in the backup, as a reset would, lifted every
// other step's restriction (a running input lock among them) the moment one step ended.
void RestrictInteraction::RemoveWhitelistElement(KXGUIElement* element) {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    if (!gui) return;
    gui->UnWhitelistElement(element);
}

bool RestrictInteraction::ContainsWhitelistElement(KXGUIElement* element) {
    KXGUI* gui = KXGUI::GetCurrentInstance();
    return gui && gui->CheckWhitelisted(element);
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

bool RestrictInteraction::ContainsWhitelistSimulated(const Simulation& simulation, int32_t did) {
    return simulation.IsWhitelistedSimulated(did);
}

bool RestrictInteraction::ContainsWhitelistExpansion(const Simulation& simulation, int32_t did) {
    return simulation.IsWhitelistedExpansion(did);
}

}  // namespace town
