// What the player may do with a world object right now, and the buttons its selection shows.
#pragma once

#include <memory>
#include <vector>

#include "session/modes/BaseTransitionBinding.h"
#include "session/modes/IControlBinding.h"

namespace town {

// Set by the object's states when they are entered, read by the play and edit modes; holds no
// game data and is not saved.
class InteractionState {
  public:
    // All flags false, no transition, no controls.
    InteractionState() = default;

    // Sets the flags and the transition and empties the control stack, then pushes newControls
    // when it is not null.
    void SetInteractions(bool isEditable, bool isGrabbable, bool isSelectable,
                         bool hasSendClickAction, std::shared_ptr<BaseTransitionBinding> transition,
                         ControlSetPtr newControls);
    // No transition, all flags false, no controls.
    void Clear();
    void ClearControls() { controls.clear(); }

    // A tap sends a CLICKED command to the object.
    bool HasClickCommandFunctionality() const { return hasSendClickAction; }
    bool IsGrabbable() const { return isGrabbable; }
    bool IsEditable() const { return isEditable; }
    bool IsSelectable() const { return isSelectable; }
    void SetIsSelectable(bool value) { isSelectable = value; }
    const std::shared_ptr<BaseTransitionBinding>& SelectedTransition() const {
        return selectedStateTransition;
    }
    void SetSelectedTransition(std::shared_ptr<BaseTransitionBinding> value) {
        selectedStateTransition = std::move(value);
    }

    // The control set on top of the stack; null when the stack is empty.
    ControlSetPtr Controls() const { return controls.empty() ? nullptr : controls.back(); }
    void PushControls(ControlSetPtr newControls) { controls.push_back(std::move(newControls)); }
    // Removes and returns the top set; an empty stack is an InvalidOperationException.
    ControlSetPtr PopControls();

  private:
    bool hasSendClickAction = false;
    bool isGrabbable = false;
    bool isSelectable = false;
    bool isEditable = false;
    std::shared_ptr<BaseTransitionBinding> selectedStateTransition;
    // The top set is the last.
    std::vector<ControlSetPtr> controls;
};

}  // namespace town
