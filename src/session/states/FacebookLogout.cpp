/*
 * Drops the social login on entry and requests the options mode in the same call, without looking
 * at any logout result.
 */
#include "session/states/FacebookLogout.h"

#include "foundation/MVUtils.h"
#include "services/social/KXFacebookManager.h"

namespace town {

void Session::FacebookLogout::OnEnter(Session& session) {
    MVUtils::DebugLog("FacebookLogout - Starting");
    currentSession = &session;
    FBLogout();
}

void Session::FacebookLogout::FBLogout() {
    KXFacebookManager::Instance()->Logout();
    currentSession->ChangeState("Options");
}

}  // namespace town
