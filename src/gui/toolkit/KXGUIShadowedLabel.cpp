/*
 * Stores the text in this label, then hands the same string to its shadow.
 */
#include "gui/toolkit/KXGUIShadowedLabel.h"

namespace town {

void KXGUIShadowedLabel::SetText(const std::string& value) {
    KXGUILabel::SetText(value);
    if (Shadow) Shadow->SetText(value);
}

}  // namespace town
