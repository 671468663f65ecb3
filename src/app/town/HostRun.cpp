#include "app/town/HostRun.h"

#include <cstdio>
#include <memory>

#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/input/InputScriptError.h"
#include "platform/engine/input/ScriptedInput.h"

namespace town {

int RunHostFrames(const HostOptions& options) {
    std::shared_ptr<platform::FrameClock> clock;
    if (options.dt > 0.0) clock = std::make_shared<platform::FixedStepClock>(options.dt);
    platform::EngineHost host(clock);
    if (!options.inputScript.empty()) {
        try {
            host.SetInputSource(std::make_shared<platform::ScriptedInput>(
                platform::ScriptedInput::Load(options.inputScript)));
        } catch (const platform::InputScriptError& e) {
            std::fprintf(stderr, "town: %s\n", e.what());
            return 1;
        }
    }
    int64_t ran = host.Run(options.frames);
    std::printf("frames=%lld time=%.3f\n", static_cast<long long>(ran), host.engine().time());
    return 0;
}

}  // namespace town
