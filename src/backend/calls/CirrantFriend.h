// A backend account that is a friend of the player.
#pragma once

#include "backend/accounts/CirrantUser.h"

namespace town {

class CirrantFriend : public CirrantUser {
  public:
    CirrantFriend() = default;

    bool IsFriend() const override { return true; }
};

}  // namespace town
