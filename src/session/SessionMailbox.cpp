#include "session/SessionMailbox.h"

#include "session/Session.h"

namespace town {

Value SessionMailbox::Take(Session& session, const std::string& key) {
    return session.CheckAsyncRequest(key);
}

}  // namespace town
