// The session's mailbox with posts a test takes itself; left empty a post reaches the session.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "session/SessionMailbox.h"

namespace town::test {

class StubMailbox : public SessionMailbox {
  public:
    std::function<void(Session& session, const std::string& key, Value value, bool warn)> post;

    void Post(Session& session, const std::string& key, Value value, bool warn) override {
        if (post)
            post(session, key, std::move(value), warn);
        else
            SessionMailbox::Post(session, key, std::move(value), warn);
    }
};

}  // namespace town::test
