// The demo town as the host's play option starts it, its HUD shown: for the benches of the HUD's
// frame. Their main sets the prepared session start-up first, as the tests have it.
#pragma once

#include <memory>

#include "DemoTown.h"
#include "gui/screens/KXGUIStandardScreen.h"

namespace town::bench {

struct HudTown : DemoTown {
    HudTown() {
        Value posted = town->TheSession().CheckAsyncRequest("standard_screen");
        hud = posted.AsObject<KXGUIStandardScreen>();
        town->TheSession().AddAsyncResponse("standard_screen", posted, false);
    }
    // The HUD goes before the town that shows it.
    ~HudTown() { hud.reset(); }
    std::shared_ptr<KXGUIStandardScreen> hud;
};

}  // namespace town::bench
