// A backend account as the game sees it.
#pragma once

#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantUser : public CirrantObjectBase {
  public:
    CirrantUser() : CirrantObjectBase(IsType::Object) {}

    // The user name; the empty text while the account has no user data (always, until sign-in
    // exists).
    std::string UserTag() const { return std::string(); }
};

}  // namespace town
