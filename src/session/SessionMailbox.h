// The mailbox service answered by the session's asynchronous responses.
#pragma once

#include <string>

#include "session/MailboxService.h"

namespace town {

class SessionMailbox : public MailboxService {
  public:
    void Post(Session& session, const std::string& key, Value value, bool warnDuplicate) override;
};

}  // namespace town
