// Blending the enabled states' bone curves into the bones' local transforms.
#include "platform/engine/animation/AnimationPoser.h"

#include <algorithm>

#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town::platform {

namespace {

// Adds q to the running sum on the same hemisphere as the sum, so opposite signs of one
// rotation do not cancel.
Quaternion AddRotation(Quaternion sum, Quaternion q, float w) {
    // q and -q are the same rotation, so a negative dot product is answered by subtracting q
    // instead of adding it. A sum that is still all zero gives a dot of 0 and keeps the sign.
    if (Quaternion::Dot(sum, q) < 0.0f) w = -w;
    // The result is not of unit length; Pose normalizes it once, after the rest rotation has been
    // added.
    return Quaternion(sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w, sum.w + q.w * w);
}

}  // namespace

// Dropping bones_ also drops the stored rest poses, so the next Bind takes whatever local
// transforms the bones hold then as their rest. The null root_ makes Stale answer true for any
// object.
void AnimationPoser::Unbind() {
    bones_.clear();
    bindings_.clear();
    order_.clear();
    root_ = nullptr;
}

// Pose asks this before it touches a binding. Bindings are matched to states by index, so a
// reordered list counts as a change, while toggling a state's enabled flag or weight does not.
bool AnimationPoser::Stale(SceneObject& root,
                           const std::vector<std::shared_ptr<AnimationState>>& states) const {
    if (root_ != &root || rootPathVersion_ != root.pathVersion()) return true;
    // Must come before the loop, which indexes bindings_ by the position in states.
    if (bindings_.size() != states.size()) return true;
    for (size_t i = 0; i < states.size(); ++i) {
        const Binding& b = bindings_[i];
        if (b.state != states[i].get() || b.clip != states[i]->clip().get() ||
            b.curvesVersion != states[i]->clip()->curvesVersion()) {
            return true;
        }
    }
    // Bones hold raw transform pointers; the weak reference tells when the object behind one has
    // gone.
    for (const Bone& bone : bones_) {
        if (bone.object.expired()) return true;
    }
    return false;
}

// Resolves a curve path to an index into bones_, adding the bone on first use. An empty path means
// the root itself, and a path that finds nothing gives -1.
int32_t AnimationPoser::BoneIndex(SceneObject& root, const std::string& path) {
    SceneObjectPtr found = path.empty() ? root.shared_from_this() : root.Find(path);
    if (!found) return -1;
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Curves from several states that reach the same transform share one entry, so their
        // weights add up in one place.
        if (bones_[i].transform == &found->transform()) return static_cast<int32_t>(i);
    }
    Bone bone;
    bone.transform = &found->transform();
    bone.object = found;
    // A provisional rest pose: Bind overwrites it when the bone was already bound before.
    bone.restPosition = bone.transform->localPosition();
    bone.restRotation = bone.transform->localRotation();
    bone.restScale = bone.transform->localScale();
    bones_.push_back(bone);
    return static_cast<int32_t>(bones_.size() - 1);
}

void AnimationPoser::Bind(SceneObject& root,
                          const std::vector<std::shared_ptr<AnimationState>>& states) {
    // Rest poses survive a rebind for bones still bound, so a pose never becomes the rest.
    std::vector<Bone> previous = std::move(bones_);
    bones_.clear();
    bindings_.clear();
    for (const auto& state : states) {
        Binding b;
        b.state = state.get();
        b.clip = state->clip().get();
        b.curvesVersion = state->clip()->curvesVersion();
        for (const BoneCurve& curve : state->clip()->curves()) {
            // A -1 is stored too, which keeps this list parallel to the clip's curves; Pose uses
            // one index for both.
            b.bones.push_back(BoneIndex(root, curve.path));
        }
        bindings_.push_back(std::move(b));
    }
    for (Bone& bone : bones_) {
        for (const Bone& old : previous) {
            // The address alone is not enough: once the old object is gone, a new transform may
            // sit at the same address, and it must keep the rest pose just read from it.
            if (old.transform == bone.transform && !old.object.expired()) {
                bone.restPosition = old.restPosition;
                bone.restRotation = old.restRotation;
                bone.restScale = old.restScale;
            }
        }
    }
    // Sized here so Pose can sort in place without allocating. The old contents don't matter,
    // since the sort writes each slot before reading it.
    order_.resize(bindings_.size());
    root_ = &root;
    rootPathVersion_ = root.pathVersion();
}

// Runs in four steps: clear the sums, blend the layers from the highest down, collect the additive
// changes, then write the results. poseTimes must hold one clip time per state, in the order of
// states.
void AnimationPoser::Pose(SceneObject& root,
                          const std::vector<std::shared_ptr<AnimationState>>& states,
                          const std::vector<double>& poseTimes) {
    // Afterwards bindings_ and order_ have exactly one entry per state, which the indexing below
    // depends on.
    if (Stale(root, states)) Bind(root, states);
    if (bones_.empty()) return;
    for (Bone& bone : bones_) {
        bone.position = Vector3::zero;
        // All zeros rather than identity, because this is a weighted sum and identity would count
        // as a sample. addRotation is a product, so it does start at identity.
        bone.rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        bone.scale = Vector3::zero;
        bone.positionWeight = bone.rotationWeight = bone.scaleWeight = 0.0f;
        bone.addPosition = Vector3::zero;
        bone.addRotation = Quaternion::identity;
    }
    // Highest layer first; stable so equal layers keep their order. An insertion sort: a doll
    // has a handful of states, and std::stable_sort takes a buffer from the heap every frame.
    for (size_t i = 0; i < order_.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        const int32_t layer = states[i]->layer;
        size_t to = i;
        // The strict comparison stops at an equal layer, which keeps the sort stable. Layers 0, 2,
        // 1 give the order 1, 2, 0.
        for (; to > 0 && states[static_cast<size_t>(order_[to - 1])]->layer < layer; --to)
            order_[to] = order_[to - 1];
        order_[to] = index;
    }

    // Per bone and channel the weight still free for lower layers is 1 - taken; a layer's
    // blend states are scaled so the layer takes at most what is free.
    size_t at = 0;
    while (at < order_.size()) {
        const int32_t layer = states[static_cast<size_t>(order_[at])]->layer;
        size_t end = at;
        // Finds the run [at, end) of states that share this layer.
        while (end < order_.size() && states[static_cast<size_t>(order_[end])]->layer == layer) {
            ++end;
        }
        float layerWeight = 0.0f;
        for (size_t k = at; k < end; ++k) {
            const AnimationState& s = *states[static_cast<size_t>(order_[k])];
            if (s.enabled && s.blendMode == AnimationBlendMode::Blend && s.weight > 0.0f) {
                layerWeight += s.weight;
            }
        }
        // Weights 1.0 and 0.5 sum to 1.5 and become about 0.67 and 0.33; a sum of 0.6 is left
        // alone. The sum covers the whole layer, so a state counts even for bones its clip has no
        // curve for.
        const float normalise = layerWeight > 1.0f ? 1.0f / layerWeight : 1.0f;
        // Free weight per bone channel at the start of this layer.
        for (Bone& bone : bones_) {
            // Taken once per layer, so that states of the same layer don't reduce each other's
            // share. With two states at 0.5 on a free bone each takes 0.5; reading the live weight
            // would leave the second only 0.25.
            bone.freePosition = 1.0f - bone.positionWeight;
            bone.freeRotation = 1.0f - bone.rotationWeight;
            bone.freeScale = 1.0f - bone.scaleWeight;
        }
        for (size_t k = at; k < end; ++k) {
            const size_t index = static_cast<size_t>(order_[k]);
            const AnimationState& s = *states[index];
            if (!s.enabled || s.weight <= 0.0f || s.blendMode != AnimationBlendMode::Blend) {
                continue;
            }
            const float time = static_cast<float>(poseTimes[index]);
            const float w = s.weight * normalise;
            const auto& curves = s.clip()->curves();
            const Binding& binding = bindings_[index];
            for (size_t c = 0; c < curves.size(); ++c) {
                if (binding.bones[c] < 0) continue;
                Bone& bone = bones_[static_cast<size_t>(binding.bones[c])];
                if (auto p = curves[c].SamplePosition(time)) {
                    // If a higher layer took 0.6 of this channel, a state of full weight here
                    // takes the remaining 0.4. Position, rotation and scale are tracked apart,
                    // since a curve may lack keys for some of them.
                    const float take = w * bone.freePosition;
                    bone.position = bone.position + *p * take;
                    bone.positionWeight += take;
                }
                if (auto r = curves[c].SampleRotation(time)) {
                    const float take = w * bone.freeRotation;
                    bone.rotation = AddRotation(bone.rotation, *r, take);
                    bone.rotationWeight += take;
                }
                if (auto sc = curves[c].SampleScale(time)) {
                    const float take = w * bone.freeScale;
                    bone.scale = bone.scale + *sc * take;
                    bone.scaleWeight += take;
                }
            }
        }
        at = end;
    }
    // Additive states: their change from the first key, on top of the blend.
    for (size_t index = 0; index < states.size(); ++index) {
        const AnimationState& s = *states[index];
        if (!s.enabled || s.weight <= 0.0f || s.blendMode != AnimationBlendMode::Additive) continue;
        const float time = static_cast<float>(poseTimes[index]);
        const auto& curves = s.clip()->curves();
        for (size_t c = 0; c < curves.size(); ++c) {
            if (bindings_[index].bones[c] < 0) continue;
            Bone& bone = bones_[static_cast<size_t>(bindings_[index].bones[c])];
            if (auto p = curves[c].SamplePosition(time)) {
                // front() is valid here because sampling gives a value only when the channel has
                // keys. A first key of 1, a sample of 3 and a weight of 0.5 add 1.
                bone.addPosition =
                    bone.addPosition + (*p - curves[c].position.front().value) * s.weight;
            }
            if (auto r = curves[c].SampleRotation(time)) {
                // The rotation that leads from the first key to the sample: delta times the first
                // key gives the sample.
                Quaternion delta = *r * Quaternion::Inverse(curves[c].rotation.front().value);
                // Slerp from identity scales the change by the weight. Multiplying on the left
                // applies later states after earlier ones.
                bone.addRotation =
                    Quaternion::Slerp(Quaternion::identity, delta, s.weight) * bone.addRotation;
            }
        }
    }
    for (Bone& bone : bones_) {
        // The rest pose fills the weight no state took. With a weight of 0.6, a sampled value of
        // 10 and a rest of 5, the sum is 6 + 2 = 8.
        const Vector3 position =
            bone.position + bone.restPosition * (1.0f - bone.positionWeight) + bone.addPosition;
        Quaternion rotation =
            AddRotation(bone.rotation, bone.restRotation, 1.0f - bone.rotationWeight);
        // Normalized before the additive turn is applied, because the blend is a plain weighted
        // sum.
        rotation = bone.addRotation * Quaternion::Normalize(rotation);
        const Vector3 scale = bone.scale + bone.restScale * (1.0f - bone.scaleWeight);
        Transform& t = *bone.transform;
        if (!SameBits(t.localPosition(), position)) t.SetLocalPosition(position);
        if (!SameBits(t.localRotation(), rotation)) t.SetLocalRotation(rotation);
        if (!SameBits(t.localScale(), scale)) t.SetLocalScale(scale);
    }
}

}  // namespace town::platform
