#include "guidance/SessionActionUiHelper.h"

namespace town {

void SessionActionUiHelper::HandleCommonSessionActions(
    Session& session, const std::vector<std::shared_ptr<KXGUIScreen>>& screens,
    SessionActionTracker& action) {
    (void)session;
    (void)screens;
    (void)action;
}

}  // namespace town
