/*
 * Holds what the kinds of production slot share: bringing a widget to a blank state, and binding a
 * tap that reaches its handler at most once. The shell only borrows the widget and accepts a null
 * one, in which case it does nothing. Derived shells build on the blank state in their
 * constructors and use the activated, cleared and shownSeconds fields to avoid repeating work each
 * frame.
 */
#include "gui/screens/crafting/ProductionSlotShell.h"

#include <memory>

#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

ProductionSlotShell::ProductionSlotShell(KXGUIProductionSlot* coreWidget, int32_t id)
    : core(coreWidget), slotId(id) {
    if (!core) return;
    // A pooled widget comes back inactive, and ClearSlot may have switched its buttons off one by
    // one, so the whole tree is enabled.
    core->sceneObject()->SetActiveRecursively(true);
    if (core->icon) core->icon->SetTextureFromAtlas("empty.png");
    if (core->background) core->background->SetVisible(false);
    if (core->label) core->label->SetText("");
    if (core->rushButton) {
        core->rushButton->SetSessionActionId("");
        // Hidden but still active; a derived constructor makes the button visible where its slot
        // needs it.
        core->rushButton->SetVisible(false);
    }
    if (core->watchADButton) {
        core->watchADButton->SetSessionActionId("");
        core->watchADButton->SetVisible(false);
    }
    if (core->rushCostLabel) core->rushCostLabel->SetText("");
    core->tform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    activated = false;
}

platform::Vector2 ProductionSlotShell::Position() const {
    return core ? core->GetScreenPosition() : platform::Vector2();
}

// Slot 2 without a producer, or with one that has no blueprint name, gives "ProductionRush_2_",
// trailing underscore included.
std::string ProductionSlotShell::RushSessionActionId(int32_t slot, const BuildingEntity* producer) {
    std::string blueprint;
    if (producer) blueprint = producer->BlueprintName().value_or("");
    return "ProductionRush_" + std::to_string(slot) + "_" + blueprint;
}

void ProductionSlotShell::AttachOnce(KXGUIAtlasButton* button, const SlotHandler& handler,
                                     int32_t slot) {
    if (!button) return;
    auto listener = std::make_shared<KXGUIButton::ClickListener>();
    // The flag is shared because copies of the action must see the same value.
    auto fired = std::make_shared<bool>(false);
    // The action knows its own listener weakly: the listener holds the action, and a strong hold
    // back would keep both for ever when the button is never tapped.
    std::weak_ptr<KXGUIButton::ClickListener> self = listener;
    *listener = button->AddClickEvent([button, handler, slot, self, fired] {
        // The mode rebuilds the row after a tap; a second tap before that reaches nothing.
        if (*fired) return;
        *fired = true;
        // The flag is already set here, so a tap arriving while the handler runs is ignored as
        // well.
        if (handler) handler(slot);
        if (const auto held = self.lock()) button->RemoveClickEvent(*held);
    });
}

void ProductionSlotShell::ClearSlot() {
    if (!core) return;
    if (core->label) core->label->SetText("");
    if (core->rushCostLabel) core->rushCostLabel->SetText("");
    if (core->rushButton) {
        core->rushButton->SetSessionActionId("");
        // Switched off, not merely hidden as in the constructor; whoever fills the slot again must
        // call SetActive(true).
        core->rushButton->SetActive(false);
        core->ClearButtonActions(core->rushButton);
    }
    if (core->watchADButton) {
        core->watchADButton->SetSessionActionId("");
        core->watchADButton->SetActive(false);
        core->ClearButtonActions(core->watchADButton);
    }
    if (core->icon) core->icon->SetTextureFromAtlas("empty.png");
    if (core->background) core->background->SetVisible(false);
    activated = false;
    cleared = true;
    // No real duration equals -1, so the next craft's time counts as changed.
    shownSeconds = -1;
}

}  // namespace town
