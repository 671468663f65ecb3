// The enter button of a craft building: opens its recipes.
#pragma once

#include "session/Session.h"
#include "session/modes/BaseControlBinding.h"

namespace town {

class Simulated;

class Session::BrowseRecipesControl : public BaseControlBinding {
  public:
    explicit BrowseRecipesControl(Simulated& toBrowse);

    // "BrowsingRecipes" in a new screen context.
    void Click(Session& session);

    Simulated* const toBrowse;
};

}  // namespace town
