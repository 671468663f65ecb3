/*
 * Forwards mailbox calls to the session's asynchronous responses, keeping nothing of its own.
 */
#include "session/SessionMailbox.h"

#include <utility>

#include "session/Session.h"

namespace town {

void SessionMailbox::Post(Session& session, const std::string& key, Value value,
                          bool warnIfDuplicate) {
    session.AddAsyncResponse(key, std::move(value), warnIfDuplicate);
}

void SessionMailbox::Add(Session& session, const std::string& key, int64_t amount) {
    // Posts the sum under the same key: 5 waiting plus 3 gives 8. A missing or non-integer value
    // counts as 0.
    const Value previous = session.CheckAsyncRequest(key);
    const int64_t arrived = previous.IsInteger() ? previous.AsInt64() : 0;
    session.AddAsyncResponse(key, Value(arrived + amount));
}

Value SessionMailbox::Take(Session& session, const std::string& key) {
    return session.CheckAsyncRequest(key);
}

}  // namespace town
