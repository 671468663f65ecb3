/*
 * Carries the request queue and passes the engine's hooks to the core; a frame reaches both
 * through Step, which can also be called without an engine.
 */
#include "backend/core/CirrantHost.h"

#include <utility>

#include "backend/core/CirrantInternal.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/engine/Engine.h"

namespace town {

const std::shared_ptr<ZCWebQueue>& CirrantHost::AddWebQueue() {
    // A second call returns the queue already there, so requests in it are kept.
    if (!mWebQueue) mWebQueue = std::make_shared<ZCWebQueue>();
    return mWebQueue;
}

void CirrantHost::AttachWebQueue(std::shared_ptr<ZCWebQueue> queue) {
    if (!mWebQueue) mWebQueue = std::move(queue);
}

void CirrantHost::Step(double gameDeltaSeconds, double realDeltaSeconds) {
    if (mWebQueue) mWebQueue->Update(gameDeltaSeconds);
    CirrantInternal::instance()->Update(realDeltaSeconds);
}

void CirrantHost::Update() {
    // Without a running engine there are no frame times, so nothing is stepped.
    const platform::Engine* engine = platform::Engine::Current();
    if (!engine) return;
    Step(engine->deltaTime(), engine->unscaledDeltaTime());
}

void CirrantHost::OnApplicationPause(bool paused) {
    CirrantInternal::instance()->HandleOnApplicationPaused(paused);
}

void CirrantHost::OnApplicationQuit() { CirrantInternal::instance()->HandleOnApplicationQuit(); }

}  // namespace town
