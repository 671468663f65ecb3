#include "app/town/HostRun.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/town/ContentSummary.h"
#include "content/StaticContentLoader.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/input/InputScriptError.h"
#include "platform/engine/input/ScriptedInput.h"
#include "presentation/SoundEffectManager.h"
#include "session/ContentLoad.h"
#include "session/Session.h"

namespace town {

int RunHost(const HostOptions& options) {
    std::shared_ptr<platform::FrameClock> clock;
    if (options.dt > 0.0) clock = std::make_shared<platform::FixedStepClock>(options.dt);
    platform::EngineHost host(clock);

    // The managers keep the session; both live until the frames are done.
    Session session;
    StaticContentLoader loader;
    std::string error;
    if (!RunContentLoad(host, session, loader, error)) {
        std::fprintf(stderr, "Content load failed: %s\n", error.c_str());
        return 1;
    }
    // The sound player lives in the engine's scene; the switch is as the player left it.
    SoundEffectManager::CreateSoundEffectManager().StartSoundEffectsManager();
    struct SoundsEnd {
        ~SoundsEnd() { SoundEffectManager::Shutdown(); }
    } soundsEnd;
    for (const std::string& line : ContentSummary(loader)) std::printf("%s\n", line.c_str());
    std::printf("town: ready\n");
    std::fflush(stdout);

    if (!options.inputScript.empty()) {
        try {
            host.SetInputSource(std::make_shared<platform::ScriptedInput>(
                platform::ScriptedInput::Load(options.inputScript)));
        } catch (const platform::InputScriptError& e) {
            std::fprintf(stderr, "town: %s\n", e.what());
            return 1;
        }
    }
    const double start = host.engine().time();
    int64_t ran = host.Run(options.frames);
    std::printf("frames=%lld time=%.3f\n", static_cast<long long>(ran),
                host.engine().time() - start);
    return 0;
}

}  // namespace town
