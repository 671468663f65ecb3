/*
 * Replaces, clears and pops what the player may do with an object: four flags, a selection
 * transition and a stack of control sets. SetInteractions drops the whole old stack, so sets
 * pushed for an earlier state cannot surface under the new one.
 */
#include "world/simulation/InteractionState.h"

#include <utility>

#include "foundation/Exception.h"

namespace town {

void InteractionState::SetInteractions(bool isEditable, bool isGrabbable, bool isSelectable,
                                       bool hasSendClickAction,
                                       std::shared_ptr<BaseTransitionBinding> transition,
                                       ControlSetPtr newControls) {
    this->isEditable = isEditable;
    this->isGrabbable = isGrabbable;
    this->isSelectable = isSelectable;
    this->hasSendClickAction = hasSendClickAction;
    selectedStateTransition = std::move(transition);
    controls.clear();
    // A null set leaves the stack empty, so Controls answers null and PopControls throws.
    if (newControls) controls.push_back(std::move(newControls));
}

void InteractionState::Clear() {
    selectedStateTransition = nullptr;
    isEditable = false;
    isGrabbable = false;
    isSelectable = false;
    hasSendClickAction = false;
    controls.clear();
}

ControlSetPtr InteractionState::PopControls() {
    if (controls.empty()) throw InvalidOperationException("Stack empty.");
    // Moved out first, since pop_back destroys the element.
    ControlSetPtr top = std::move(controls.back());
    controls.pop_back();
    return top;
}

}  // namespace town
