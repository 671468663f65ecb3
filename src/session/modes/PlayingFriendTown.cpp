// The friend-town button of the play HUD: home from a visit, the offline note, or the visit.
#include "session/modes/Playing.h"

namespace town {

void Session::Playing::FriendTownButton(Session& session) { (void)session; }

}  // namespace town
