// The content patch check on the start-up road.
#include "session/states/CheckPatching.h"

#include "foundation/MVUtils.h"
#include "services/analytics/KXAnalytics.h"
#include "session/states/GameStarting.h"

namespace town {

void Session::CheckPatching::OnEnter(Session& session) {
    if (session.Analytics) session.Analytics->LogLoadingFunnelStep("CheckPatching");
    MVUtils::DebugLog("Starting to Patch content");
    _doneChecking = false;
    session.CheckForPatching(true);
    GameStarting::CreateLoadingScreen(session, false, "starting_progress", true);
}

void Session::CheckPatching::OnUpdate(Session& session) {
    // The request takes effect at the start of the next frame, so it is made once.
    if (_doneChecking) session.ChangeState("GameStarting", true);
}

void Session::CheckPatching::PatchingEventListener(const std::string& patchingEvent) {
    (void)patchingEvent;
    _doneChecking = true;
}

}  // namespace town
