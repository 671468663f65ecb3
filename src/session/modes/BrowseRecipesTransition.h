// Selecting a craft building opens its recipes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "session/Session.h"
#include "session/modes/SelectedStateTransition.h"

namespace town {

class Session::BrowseRecipesTransition : public SelectedStateTransition {
  public:
    explicit BrowseRecipesTransition(Simulated& targetSim)
        : SelectedStateTransition(targetSim, "BrowsingRecipes") {}
};

}  // namespace town
