#include "session/SessionMailbox.h"

#include <utility>

#include "session/Session.h"

namespace town {

void SessionMailbox::Post(Session& session, const std::string& key, Value value,
                          bool warnDuplicate) {
    session.AddAsyncResponse(key, std::move(value), warnDuplicate);
}

}  // namespace town
