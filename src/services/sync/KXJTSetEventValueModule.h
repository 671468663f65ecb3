// The server module "setEventValue": the player's progress value in a community event.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTSetEventValueModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "setEventValue";

    std::string ToString() const override { return "KXJTSetEventValueModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
