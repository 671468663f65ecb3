/*
 * Asks the GUI whitelist on each call and caches nothing between calls.
 */
#include "guidance/GuiRestrictions.h"

#include "guidance/RestrictInteraction.h"

namespace town {

bool GuiRestrictions::AllGuiRestricted() {
    using R = RestrictInteraction;
    return R::ContainsWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
}

}  // namespace town
