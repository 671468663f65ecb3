/*
 * Matches on a dialog's sequence id, kept as decimal text: 42 becomes "42" and is described as
 * "Close dialog 42".
 */
#include "gui/screens/DialogMatcher.h"

#include <string>

namespace town {

DialogMatcher::DialogMatcher(uint32_t dialogSequenceId) {
    AddRequiredProperty(DIALOGSEQUENCE_ID, std::to_string(dialogSequenceId));
}

std::string DialogMatcher::DescribeSubject(Game* /*game*/) const {
    return "Close dialog " + GetTarget(DIALOGSEQUENCE_ID);
}

}  // namespace town
