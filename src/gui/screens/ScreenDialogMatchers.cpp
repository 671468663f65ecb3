/*
 * Makes a new DialogMatcher for the sequence id on each call, owned by the caller.
 */
#include "gui/screens/ScreenDialogMatchers.h"

#include "gui/screens/DialogMatcher.h"

namespace town {

std::unique_ptr<IMatcher> ScreenDialogMatchers::ClosedSequenceMatcher(uint32_t sequenceId) const {
    return std::make_unique<DialogMatcher>(sequenceId);
}

}  // namespace town
