// The server module "resetEventGifts": the debug menu's reset of an event's gifts.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTResetEventValueModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "resetEventGifts";

    std::string ToString() const override { return "KXJTResetEventValueModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
