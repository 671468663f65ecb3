// The running engine with its backends wired: input, gestures, renderer and audio output.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/IAudioOutput.h"
#include "platform/engine/IRenderer.h"
#include "platform/engine/input/GestureRecognizer.h"
#include "platform/engine/input/InputSource.h"
#include "platform/engine/input/InputSystem.h"

namespace town::platform {

// Headless and windowed runs differ only in the renderer and audio output given here. The
// input stage feeds the input system (and the plug-in messages and on-screen keyboard), the
// gesture stage the recogniser, and the render stage draws every camera through the renderer.
class EngineHost {
  public:
    // A null clock runs on real time; null backends become the null renderer and null audio.
    EngineHost(std::shared_ptr<FrameClock> clock, std::unique_ptr<IRenderer> renderer = nullptr,
               std::unique_ptr<IAudioOutput> audio = nullptr);
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // The host that exists; null when there is none.
    static EngineHost* Current();

    Engine& engine() { return engine_; }
    InputSystem& input() { return input_; }
    GestureRecognizer& gestures() { return gestures_; }
    IRenderer& renderer() { return *renderer_; }
    IAudioOutput& audio() { return *audio_; }

    void SetInputSource(std::shared_ptr<InputSource> source) {
        input_.SetSource(std::move(source));
    }

    // Runs frames until `frames` have run (negative: no limit) or quit is requested; answers
    // how many ran.
    int64_t Run(int64_t frames);

  private:
    std::unique_ptr<IRenderer> renderer_;
    std::unique_ptr<IAudioOutput> audio_;
    Engine engine_;
    InputSystem input_;
    GestureRecognizer gestures_;
};

}  // namespace town::platform
