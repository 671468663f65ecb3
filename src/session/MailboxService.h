// The session's mailbox, where the world leaves requests for the play modes: the world
// behaviours ask, the session answers.
#pragma once

#include <string>

#include "foundation/Value.h"

namespace town {

class Session;

// Service: a world's Simulation::services->mailbox. Without the service (a bare world) nothing
// is taken out.
class MailboxService {
  public:
    virtual ~MailboxService() = default;

    // Takes the key out of the session's mailbox and answers what was there (null when it was
    // not there).
    virtual Value Take(Session& session, const std::string& key) = 0;
};

}  // namespace town
