// Writes the pose of an animation component's enabled states into the bones below its object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/animation/AnimationState.h"

namespace town::platform {

class SceneObject;
class Transform;

// Each state's curves are bound once to the bones they name (again when the clips, the states
// or the hierarchy change), so posing a frame looks nothing up and allocates nothing. Layers
// are taken from the highest down: a layer takes the weight the higher ones left (its states'
// weights scaled to 1 when they sum above it), states of one layer blend by weight, and what
// no state covers keeps the bone's rest pose (its transform when first bound). Additive states
// add their change from the clip's first key on top. A bone whose blended transform equals
// what it holds is left untouched, so renderers skinned to it see no change.
class AnimationPoser {
  public:
    // Poses the bones below `root` from the enabled states of the list.
    void Pose(SceneObject& root, const std::vector<std::shared_ptr<AnimationState>>& states,
              const std::vector<double>& poseTimes);
    // Forgets the bindings; the next pose binds again.
    void Unbind();

  private:
    struct Bone {
        Transform* transform = nullptr;
        std::weak_ptr<SceneObject> object;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        // Accumulated during one pose.
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
        // What the layers above left of each channel's weight.
        float freePosition = 1.0f;
        float freeRotation = 1.0f;
        float freeScale = 1.0f;
        Vector3 addPosition;
        Quaternion addRotation;
    };
    struct Binding {
        const AnimationState* state = nullptr;
        const AnimationClip* clip = nullptr;
        uint64_t curvesVersion = 0;
        // Per curve of the clip: the bone's index, -1 when the path names nothing.
        std::vector<int32_t> bones;
    };

    bool Stale(SceneObject& root, const std::vector<std::shared_ptr<AnimationState>>& states) const;
    void Bind(SceneObject& root, const std::vector<std::shared_ptr<AnimationState>>& states);
    int32_t BoneIndex(SceneObject& root, const std::string& path);

    std::vector<Bone> bones_;
    std::vector<Binding> bindings_;
    const SceneObject* root_ = nullptr;
    uint64_t rootPathVersion_ = 0;
    // Per layer, from the highest: indices into bindings_ (kept to avoid sorting each frame).
    std::vector<int32_t> order_;
};

}  // namespace town::platform
