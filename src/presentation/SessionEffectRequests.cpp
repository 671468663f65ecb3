/*
 * Works out where screen wipes start in the world and builds the delegates a session passes with
 * its effect requests. InitScreenSwipeEffects has to run before a tap effect is played, because
 * that code sets a position on its delegate without testing it.
 */
#include "presentation/SessionEffectRequests.h"

#include <memory>
#include <utility>

#include "platform/engine/Camera.h"
#include "presentation/KXCamera.h"

namespace town {

SessionScreenPointRequest::SessionScreenPointRequest(Session& session,
                                                     std::weak_ptr<bool> sessionAlive, float x,
                                                     float y, float beyondNear)
    : SessionParticleRequest(session, std::move(sessionAlive)),
      viewportPoint_(x, y, 0.0f),
      beyondNear_(beyondNear) {
    // Called only to read the near distance now if a camera exists; the result is not needed.
    SceneCamera();
}

platform::Camera* SessionScreenPointRequest::SceneCamera() {
    Session* session = TheSession();
    platform::Camera* camera =
        session && session->TheCamera ? session->TheCamera->SceneCamera() : nullptr;
    if (camera && !nearRead_) {
        // With a near plane at 0.3 and beyondNear_ 25, z becomes 25.3 and stays so even if the
        // camera's near plane changes later.
        viewportPoint_.z = camera->nearClipPlane + beyondNear_;
        nearRead_ = true;
    }
    return camera;
}

platform::Vector3 SessionScreenPointRequest::Position() {
    platform::Camera* camera = SceneCamera();
    return camera ? camera->ViewportToWorldPoint(viewportPoint_) : platform::Vector3::zero;
}

void Session::InitScreenSwipeEffects() {
    bubbleSwipeRequestDelegate = std::make_shared<BubbleSwipeParticleSystemRequestDelegate>(*this);
    confettiSwipeRequestDelegate =
        std::make_shared<ConfettiSwipeParticleSystemRequestDelegate>(*this);
    balloonSwipeRequestDelegate =
        std::make_shared<BalloonSwipeParticleSystemRequestDelegate>(*this);
    seaflowerSwipeRequestDelegate =
        std::make_shared<SeaflowerSwipeParticleSystemRequestDelegate>(*this);
    // One object serves all taps, so setting a new position also moves it for requests made
    // earlier.
    tapFXRequestDelegate = std::make_shared<TapFXParticleSystemRequestDelegate>(*this);
    fogEffectRequestDelegate = std::make_shared<FogEffectRequestDelegate>(*this);
}

}  // namespace town
