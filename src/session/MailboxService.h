// The session's mailbox, where the world and the treasure spawners leave messages for the play
// modes: the world behaviours and the spawners ask, the session answers.
#pragma once

#include <string>

#include "foundation/Value.h"

namespace town {

class Session;

// Service: a world's Simulation::services->mailbox, and ServiceRegistry<MailboxService> for the
// treasure spawners, which hold a session but no game. Without the service nothing is posted.
class MailboxService {
  public:
    virtual ~MailboxService() = default;

    // Posts the value under the key in the session's mailbox, warning of a value already waiting
    // there when asked.
    virtual void Post(Session& session, const std::string& key, Value value,
                      bool warnDuplicate) = 0;
};

}  // namespace town
