// The interface of a world object's visual: what blueprint loading and world objects drive.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"

namespace town {

class QuadHitObject;

class IDisplayController {
  public:
    virtual ~IDisplayController() = default;

    // Makes one display state, described by a blueprint state entry, available to the visual.
    virtual void AddDisplayState(const DictPtr& dict) = 0;
    // The art is drawn in the camera's perspective already (no footprint scaling).
    virtual bool isPerspectiveInArt() const = 0;
    virtual void SetIsPerspectiveInArt(bool value) = 0;
    // The tap rectangle, shared by a prototype and its clones.
    virtual std::shared_ptr<QuadHitObject> HitObject() const = 0;
};

}  // namespace town
