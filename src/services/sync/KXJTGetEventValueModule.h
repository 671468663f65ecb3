// The server module "getEventValue": reads a community-event value; the game registers it nowhere.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTGetEventValueModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "getEventValue";

    std::string ToString() const override { return "KXJTGetEventValueModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
