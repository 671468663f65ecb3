// The session's mailbox of posted values, read by the HUD and the play modes: the world
// behaviours (the building states, the resident asking for its window), the item drops and the
// treasure spawners ask, the session answers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Value.h"

namespace town {

class Session;

// Service: a world's Simulation::services->mailbox (the world behaviours, the resident states),
// a game's services.mailbox (the game of the session, for the item drops and the treasure
// manager), and ServiceRegistry<MailboxService> for the treasure spawners, which hold a session
// but no game. Without the service (a bare world) nothing is posted, added or taken.
class MailboxService {
  public:
    virtual ~MailboxService() = default;

    // Posts the value under the key in the session's mailbox, warning of a value already waiting
    // there when asked.
    virtual void Post(Session& session, const std::string& key, Value value,
                      bool warnIfDuplicate) = 0;
    // Adds the amount to the entry under the key (an entry that is not a number counts as 0).
    virtual void Add(Session& session, const std::string& key, int64_t amount) = 0;
    // Takes the value posted under the key out of the mailbox; null when none.
    virtual Value Take(Session& session, const std::string& key) = 0;
};

}  // namespace town
