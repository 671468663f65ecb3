// The session's per-frame step after the state changes, its one-shot actions and its frame-rate
// sampling.
#include <string>
#include <utility>

#include "backend/core/CirrantDebug.h"
#include "platform/engine/Engine.h"
#include "session/Session.h"

namespace town {

namespace {

void LogSetting(const char* name, bool value) {
    CirrantDebug::Log(std::string("Setting ") + name + ": " + (value ? "True" : "False"));
}

}  // namespace

void Session::OnUpdate() {}

void Session::AddAction(GameloopAction action) { actions.push_back(std::move(action)); }

void Session::reinitializeSession(bool value) {
    LogSetting("reinitializeSession", value);
    reinitializeSession_ = value;
}

void Session::resyncConnection(bool value) {
    LogSetting("resyncConnection", value);
    resyncConnection_ = value;
}

void Session::HandleCirrantEvent(const std::shared_ptr<CirrantEvent>& cirrantEvent) {
    (void)cirrantEvent;
}

void Session::FramerateWatcher::OnUpdate() {
    const platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr) return;
    OnUpdate(engine->timeScale(), static_cast<float>(engine->deltaTime()));
}

void Session::FramerateWatcher::OnUpdate(float timeScale, float deltaTime) {
    accum += timeScale / deltaTime;
    ++frames;
    waitTime += deltaTime;
    if (waitTime > frequency) {
        prevWindowsFPS = accum / static_cast<float>(frames);
        accum = 0.0f;
        frames = 0;
        waitTime = 0.0f;
    }
}

}  // namespace town
