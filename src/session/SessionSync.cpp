#include "session/SessionSync.h"

#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

Session* SessionSync::Target() const { return session_ ? session_ : SessionDriver::session_ref; }

bool SessionSync::AddServerEvent(const std::shared_ptr<CirrantEvent>& event) {
    Session* session = Target();
    if (!session) return false;
    session->AddCirrantEvent(event);
    return true;
}

void SessionSync::CheckForPatching(bool checkForUpdates) {
    Session* session = Target();
    if (session) session->CheckForPatching(checkForUpdates);
}

}  // namespace town
