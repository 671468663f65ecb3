// The mailbox service answered by the session's asynchronous responses.
#pragma once

#include <cstdint>
#include <string>

#include "session/MailboxService.h"

namespace town {

class SessionMailbox : public MailboxService {
  public:
    void Post(Session& session, const std::string& key, Value value, bool warnIfDuplicate) override;
    void Add(Session& session, const std::string& key, int64_t amount) override;
    Value Take(Session& session, const std::string& key) override;
};

}  // namespace town
