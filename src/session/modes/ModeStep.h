// The frame and dialog rules of the modes beside play (clearing, paving, land expansion): the
// world step with the community events, and dialogs held until the play mode shows them.
#pragma once

#include "session/Session.h"

namespace town {

class ModeStep {
  public:
    // The world, the community events, the micro events and the item drops, with the drops'
    // collection timers advancing or held.
    static void StepWorld(Session& session, bool advanceDropTimers);
    // Dialogs raised by drops, quests and community events post true under "dialogs_to_show";
    // the play mode shows them later.
    static void HoldDialogsForPlay(Session& session);
};

}  // namespace town
