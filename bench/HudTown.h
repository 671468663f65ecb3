// The demo town as the host's play option starts it, its HUD shown: for the benches of the HUD's
// frame. Their main sets the prepared session start-up first, as the tests have it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/TestTown.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "platform/services/LogSink.h"

namespace town::bench {

struct HudTown {
    HudTown() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        town = std::make_unique<test::TestTown>(1.0 / 60.0, 1577836800, 1, nullptr,
                                                std::vector<std::string>{}, std::string(), true,
                                                std::nullopt, "bench");
        town->PlayTown();
        Value posted = town->TheSession().CheckAsyncRequest("standard_screen");
        hud = posted.AsObject<KXGUIStandardScreen>();
        town->TheSession().AddAsyncResponse("standard_screen", posted, false);
    }
    ~HudTown() {
        hud.reset();
        town.reset();
        platform::LogSink::SetHandler(nullptr);
    }
    std::unique_ptr<test::TestTown> town;
    std::shared_ptr<KXGUIStandardScreen> hud;
};

}  // namespace town::bench
