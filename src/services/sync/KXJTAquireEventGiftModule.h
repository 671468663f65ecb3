// The server module "acquireEventGift": a community-event gift is taken, free or bought.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTAquireEventGiftModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "acquireEventGift";

    std::string ToString() const override { return "KXJTAquireEventGiftModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
