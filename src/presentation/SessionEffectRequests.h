// The session's own particle clients: the full-screen wipes, placed from fixed points of the
// screen, and the tap and fog effects, placed where their callers say.
#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Vector3.h"
#include "presentation/ParticleSystemManager.h"
#include "session/Session.h"

namespace town {

namespace platform {
class Camera;
}

// What the six have in common: they play in world space, always on screen, for the session that
// made them. A request may outlive that session (its world's game kept elsewhere), so the
// session is only reached while its token lives.
class SessionParticleRequest : public ParticleSystemManager::Request::IDelegate {
  public:
    platform::Transform* ParentTransform() override { return nullptr; }
    bool isVisible() override { return true; }

  protected:
    SessionParticleRequest(Session& session, std::weak_ptr<bool> sessionAlive)
        : session_(session), sessionAlive_(std::move(sessionAlive)) {}

    // The session, or null once it is gone.
    Session* TheSession() const { return sessionAlive_.expired() ? nullptr : &session_; }

  private:
    Session& session_;
    std::weak_ptr<bool> sessionAlive_;
};

// A wipe starts from a point fixed on the screen, not in the world: its world position is worked
// out from the session camera's scene camera at every read, so a camera that panned or zoomed
// since still starts the wipe at the same place on the screen.
class SessionScreenPointRequest : public SessionParticleRequest {
  public:
    // The origin while the session has no scene camera to convert with.
    platform::Vector3 Position() override;

  protected:
    // The near clip distance is read once: at once when the session has a scene camera, else at
    // the first read that finds one (a session made before its camera).
    SessionScreenPointRequest(Session& session, std::weak_ptr<bool> sessionAlive, float x, float y,
                              float beyondNear);

  private:
    // The scene camera, reading the near distance the first time there is one.
    platform::Camera* SceneCamera();

    // x and y in screen fractions from the bottom left, z the distance ahead of the camera (0
    // until the near clip distance was read).
    platform::Vector3 viewportPoint_;
    float beyondNear_ = 0.0f;
    bool nearRead_ = false;
};

// A client at a world position its caller sets.
class SessionPlacedRequest : public SessionParticleRequest {
  public:
    platform::Vector3 Position() override { return position_; }
    void Position(platform::Vector3 position) { position_ = position; }

  protected:
    SessionPlacedRequest(Session& session, std::weak_ptr<bool> sessionAlive,
                         platform::Vector3 position)
        : SessionParticleRequest(session, std::move(sessionAlive)), position_(position) {}

  private:
    platform::Vector3 position_;
};

// The bubble wipe rises from the middle of the bottom edge.
class Session::BubbleSwipeParticleSystemRequestDelegate : public SessionScreenPointRequest {
  public:
    explicit BubbleSwipeParticleSystemRequestDelegate(Session& session)
        : SessionScreenPointRequest(session, session.alive_, 0.5f, 0.0f, 0.0f) {}
};

// The confetti falls from above the middle of the top edge.
class Session::ConfettiSwipeParticleSystemRequestDelegate : public SessionScreenPointRequest {
  public:
    explicit ConfettiSwipeParticleSystemRequestDelegate(Session& session)
        : SessionScreenPointRequest(session, session.alive_, 0.5f, 1.25f, 0.0f) {}
};

// The balloons rise from below the middle of the bottom edge, farther off than the confetti.
class Session::BalloonSwipeParticleSystemRequestDelegate : public SessionScreenPointRequest {
  public:
    explicit BalloonSwipeParticleSystemRequestDelegate(Session& session)
        : SessionScreenPointRequest(session, session.alive_, 0.5f, -0.25f, 25.0f) {}
};

// The sea flowers rise from below the bottom edge, near its left end.
class Session::SeaflowerSwipeParticleSystemRequestDelegate : public SessionScreenPointRequest {
  public:
    explicit SeaflowerSwipeParticleSystemRequestDelegate(Session& session)
        : SessionScreenPointRequest(session, session.alive_, 0.15f, -0.25f, 25.0f) {}
};

// The tap effect plays where the last tap was set; the world origin before the first.
class Session::TapFXParticleSystemRequestDelegate : public SessionPlacedRequest {
  public:
    explicit TapFXParticleSystemRequestDelegate(Session& session)
        : SessionPlacedRequest(session, session.alive_, platform::Vector3(0.0f, 0.0f, 0.0f)) {}
};

// The fog drifts high above the town unless moved.
class Session::FogEffectRequestDelegate : public SessionPlacedRequest {
  public:
    explicit FogEffectRequestDelegate(Session& session)
        : SessionPlacedRequest(session, session.alive_, platform::Vector3(0.0f, 0.0f, 100.0f)) {}
};

}  // namespace town
