// The mailbox service answered by the session's asynchronous requests.
#pragma once

#include <string>

#include "session/MailboxService.h"

namespace town {

class SessionMailbox : public MailboxService {
  public:
    Value Take(Session& session, const std::string& key) override;
};

}  // namespace town
