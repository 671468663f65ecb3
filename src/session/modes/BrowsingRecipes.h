// The mode that browses a craft building's recipes.
#pragma once

#include "session/SessionState.h"

namespace town {

class Session::BrowsingRecipes : public Session::State {
  public:
    BrowsingRecipes() : State("Session+BrowsingRecipes") {}
};

}  // namespace town
