/*
 * Ties one engine to its backends for the host's lifetime: construction publishes the host and its
 * renderer through static pointers and hands the engine three callbacks, Run drives the frames,
 * and destruction withdraws the pointers again. The callbacks capture this host, so they are good
 * only while it lives.
 */
#include "platform/engine/EngineHost.h"

#include "platform/engine/FrameRenderer.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/NullAudioOutput.h"
#include "platform/engine/NullRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/services/OnScreenKeyboard.h"
#include "platform/services/PhonePlugin.h"

namespace town::platform {

namespace {

EngineHost*& CurrentHost() {
    static EngineHost* host = nullptr;
    return host;
}

}  // namespace

EngineHost::EngineHost(std::shared_ptr<FrameClock> clock, std::unique_ptr<IRenderer> renderer,
                       std::unique_ptr<IAudioOutput> audio)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()),
      audio_(audio ? std::move(audio) : std::make_unique<NullAudioOutput>()),
      engine_(std::move(clock)) {
    CurrentHost() = this;
    FrameRenderer::SetRenderer(renderer_.get());
    engine_.SetInputStage([this](Engine& e) {
        PhonePlugin::DeliverMessages();
        OnScreenKeyboard::Step();
        // Unscaled, so a long press is still recognised while game time stands still.
        input_.BeginFrame(e.unscaledTime());
    });
    engine_.SetGestureStage([this](Engine&) { gestures_.Process(input_.State()); });
    engine_.SetRenderStage([this](SceneGraph& scene) {
        // Cameras first, so the GUI pass draws over them.
        FrameRenderer::RenderFrame(&scene, engine_.frameCount());
        ImmediateGUI::RunPass(input_.State(), Screen::width(), Screen::height());
    });
}

EngineHost::~EngineHost() {
    // Goes first, while the renderer, audio output and input that the callbacks reach still exist;
    // the static renderer pointer is then cleared before the member owning the renderer is freed.
    engine_.Shutdown();
    FrameRenderer::SetRenderer(nullptr);
    // A host built later has replaced this pointer and keeps its place.
    if (CurrentHost() == this) CurrentHost() = nullptr;
}

EngineHost* EngineHost::Current() { return CurrentHost(); }

int64_t EngineHost::Run(int64_t frames) {
    int64_t ran = 0;
    while ((frames < 0 || ran < frames) && !engine_.quitRequested()) {
        if (!engine_.RunFrame()) break;
        ++ran;
    }
    return ran;
}

}  // namespace town::platform
