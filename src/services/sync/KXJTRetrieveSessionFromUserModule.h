// The server module "retrieveSessionFromUser": the signed-in user's saved session, for a visit.
#pragma once

#include <string>

#include "backend/calls/CirrantCustomQueryModule.h"

namespace town {

class KXJTRetrieveSessionFromUserModule : public CirrantCustomQueryModule {
  public:
    static constexpr const char* NAME = "retrieveSessionFromUser";

    std::string ToString() const override { return "KXJTRetrieveSessionFromUserModule"; }
    std::string CustomCirrantModuleName() override { return NAME; }
};

}  // namespace town
