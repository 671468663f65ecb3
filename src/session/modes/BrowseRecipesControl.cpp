/*
 * Switches the session to the crafting window's mode when pressed, as long as the building the
 * control was made for still exists.
 */
#include "session/modes/BrowseRecipesControl.h"

namespace town {

Session::BrowseRecipesControl::BrowseRecipesControl(Simulated& toBrowse) : toBrowse(&toBrowse) {
    Initialize(WhileAlive(toBrowse, [this](Session& session) { Click(session); }), nullptr,
               "Browse");
}

void Session::BrowseRecipesControl::Click(Session& session) {
    session.ChangeState("BrowsingRecipes", true);
}

}  // namespace town
