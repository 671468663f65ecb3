#include "backend/core/CirrantHost.h"

#include "backend/core/CirrantInternal.h"
#include "backend/transport/ZCWebQueue.h"

namespace town {

const std::shared_ptr<ZCWebQueue>& CirrantHost::AddWebQueue() {
    if (!mWebQueue) mWebQueue = std::make_shared<ZCWebQueue>();
    return mWebQueue;
}

void CirrantHost::Update(double gameDeltaSeconds, double realDeltaSeconds) {
    if (mWebQueue) mWebQueue->Update(gameDeltaSeconds);
    CirrantInternal::instance()->Update(realDeltaSeconds);
}

void CirrantHost::OnApplicationPause(bool paused) {
    CirrantInternal::instance()->HandleOnApplicationPaused(paused);
}

void CirrantHost::OnApplicationQuit() { CirrantInternal::instance()->HandleOnApplicationQuit(); }

}  // namespace town
