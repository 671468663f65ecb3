// The demo town as the host's play option starts it, in play on fake time with the log silenced:
// the set-up of the benches that measure a window, a mode or a dialog over it. Their main sets
// the prepared session start-up first, as the tests have it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tests/support/TestStates.h"
#include "../tests/support/TestTown.h"
#include "../tests/support/WorldBlueprints.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "platform/services/LogSink.h"

namespace town::bench {

struct DemoTown {
    DemoTown() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        town = std::make_unique<test::TestTown>(1.0 / 60.0, 1577836800, 1, nullptr,
                                                std::vector<std::string>{}, std::string(), true,
                                                std::nullopt, "bench");
        town->PlayTown();
        game = town->TheGame();
    }
    // The cached screens go before the town whose session built them.
    ~DemoTown() {
        KXUIBuilder::ClearScreenCache();
        town.reset();
        platform::LogSink::SetHandler(nullptr);
    }
    DemoTown(const DemoTown&) = delete;
    DemoTown& operator=(const DemoTown&) = delete;

    std::unique_ptr<test::TestTown> town;
    Game* game = nullptr;
    // The one state the bench's own objects wait in, and its machine for their blueprints.
    StateActionPtr idle = std::make_shared<test::WaitingState>("idle");
    StateActionMachinePtr machine = test::WorldBlueprints::Machine({idle});
};

}  // namespace town::bench
