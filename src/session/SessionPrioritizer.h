// Keeps the best of the world objects under a touch, offered one by one; a ranking decides.
#pragma once

#include <cstdint>

#include "session/Session.h"

namespace town {

namespace platform {
class Camera;
}

// The first of equals stays best: a candidate replaces the best only when it ranks strictly
// lower. Picking (Session::FindBestSimulatedUnderPoint) offers the objects in the order the
// scene found them, nearest to the touch ray's origin first.
class Session::Prioritizer {
  public:
    // camera (not owned, may be null) is the scene camera behind the world camera.
    explicit Prioritizer(const platform::Camera* camera) : camera(camera) {}
    virtual ~Prioritizer() = default;

    // The best candidate so far; null before any.
    Simulated* Best() const { return best; }
    // Makes the candidate the best when there is none yet or it ranks strictly lower.
    void SelectBest(Simulated& simulated);
    // Negative when a ranks before b, positive when after, 0 when equal.
    virtual int32_t Compare(const Simulated& a, const Simulated& b) const = 0;

  protected:
    // -1 when a is nearer the camera, 1 when farther, 0 when equally near.
    int32_t CompareByDistanceToCamera(const Simulated& a, const Simulated& b) const;
    // The squared distance from the camera's world position to the object's position on the
    // ground (height 0); 0 without a camera.
    static float distanceToCamera(const Simulated& simulated, const platform::Camera* camera);

    Simulated* best = nullptr;
    const platform::Camera* camera = nullptr;
};

}  // namespace town
