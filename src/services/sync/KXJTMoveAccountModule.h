// The server module "moveAccount": moves one account's data into another.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTMoveAccountModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "moveAccount";

    std::string ToString() const override { return "KXJTMoveAccountModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
