// The session's mailbox of posted values, read by the HUD and the play mode: item drops and the
// treasure spawners ask, the session answers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Value.h"

namespace town {

class Session;

// Service: a game's services.mailbox (the game of the session, for the item drops and the
// treasure manager). Without it nothing is added and nothing is taken.
class MailboxService {
  public:
    virtual ~MailboxService() = default;

    // Adds the amount to the entry under the key (an entry that is not a number counts as 0).
    virtual void Add(Session& session, const std::string& key, int64_t amount) = 0;
    // Takes the value posted under the key out of the mailbox; null when none.
    virtual Value Take(Session& session, const std::string& key) = 0;
};

}  // namespace town
