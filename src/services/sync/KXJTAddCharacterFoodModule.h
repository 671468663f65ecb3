// The server module "addFoodToCharacter": a resident was fed (its value counts for the
// seasonal games).
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTAddCharacterFoodModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "addFoodToCharacter";

    std::string ToString() const override { return "KXJTAddCharacterFoodModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
