/*
 * Creates the crafting row's slot widget from its template and takes it out of use again. Create
 * hands it over blank, with its child pointers bound; the shells then write through those
 * pointers, testing each for null first. Deactivate detaches the widget and drops its tap actions,
 * so that it can serve another slot.
 */
#include "gui/screens/crafting/KXGUIProductionSlot.h"

#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

void KXGUIProductionSlot::RegisterComponentType() {
    KXGUI::RegisterComponentTypes();
    // Create calls this each time, so a repeated registration has to end here.
    if (platform::ComponentRegistry::Find("KXGUIProductionSlot")) return;
    platform::ComponentRegistry::Register<KXGUIProductionSlot>("KXGUIProductionSlot")
        .Inherit<KXGUIElement>();
}

std::shared_ptr<KXGUIProductionSlot> KXGUIProductionSlot::Create() {
    RegisterComponentType();
    auto widget = platform::Resources::Load<platform::ObjectTemplate>(kTemplate);
    if (!widget) return nullptr;
    platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(widget);
    std::shared_ptr<KXGUIProductionSlot> slot =
        copy ? copy->GetComponent<KXGUIProductionSlot>() : nullptr;
    if (!slot) return nullptr;
    copy->SetName("ProductionSlot");
    // The blanking below goes through these pointers, so they must be bound first.
    slot->BindChildren();
    if (slot->label) slot->label->SetText("");
    if (slot->icon) slot->icon->SetTextureFromAtlas("empty.png");
    if (slot->background) slot->background->SetVisible(false);
    return slot;
}

// The pointers own nothing and are good only as long as the child elements exist.
void KXGUIProductionSlot::BindChildren() {
    label = FindChildAs<KXGUILabel>("time_label");
    icon = FindChildAs<KXGUIAtlasImage>("icon");
    background = FindChildAs<KXGUIAtlasImage>("background");
    rushButton = FindChildAs<KXGUIAtlasButton>("rush_button");
    watchADButton = FindChildAs<KXGUIAtlasButton>("watch_ad_button");
    rushCostLabel = FindChildAs<KXGUILabel>("rush_cost_label");
}

void KXGUIProductionSlot::Deactivate() {
    MuteButtons(false);
    // The cast gives the null parent its pointer type; a null parent detaches the widget.
    SetTransformParent(static_cast<platform::Transform*>(nullptr));
    SetActive(false);
    // Actions left bound could still call the handlers of the slot the widget stood for before.
    if (rushButton) ClearButtonActions(rushButton);
    if (watchADButton) ClearButtonActions(watchADButton);
}

}  // namespace town
