#include "session/modes/TimebarMixin.h"

#include <utility>

#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"

namespace town {

bool Session::TimebarMixin::ActivateOnSelected(Session& session, Simulated& simulated,
                                               float /*yOffset*/) {
    shownSession = &session;
    shownObject = &simulated;
    rememberedSelection = session.TheGame() ? session.TheGame()->selected : nullptr;
    const Simulated::TimebarMixinArgs& args = simulated.timebarMixinArgs;
    if (!args.hasTimebar || !(args.duration > 0.0f) || !MakeBar) return false;
    auto [bar, name] = MakeBar(session, simulated);
    if (!bar) return false;
    timebarGUI = std::move(bar);
    sceneObjectID = std::move(name);
    return true;
}

}  // namespace town
