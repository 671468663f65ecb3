// The game's main callback object of the backend library; so far the player's A/B campaigns.
#pragma once

#include <memory>

#include "backend/data/CirrantDictionary.h"

namespace town {

class KXAuth {
  public:
    // Campaign description -> group text ("none" without a group); null until the campaign
    // reply, and again after a new sign-in or a reset. Read by the analytics objects.
    static inline std::shared_ptr<CirrantDictionary> campaigns;
};

}  // namespace town
