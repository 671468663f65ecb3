// Linear-blend skinning on the CPU, redone only when the skeleton moved.
#include "platform/engine/SkinnedMeshRenderer.h"

namespace town::platform {

namespace {

// Whether the two references name the same object (without taking a share of it).
bool SameOwner(const std::weak_ptr<SceneObject>& a, const std::weak_ptr<SceneObject>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

bool SkinnedMeshRenderer::IsSkinned() const {
    return sharedMesh && !bones.empty() && !sharedMesh->boneWeights().empty() &&
           sharedMesh->bindposes().size() >= bones.size();
}

Vector3 SkinnedMeshRenderer::SkinVertex(Vector3 v, const BoneWeight& w,
                                        const std::vector<Matrix4x4>& m) {
    const int32_t count = static_cast<int32_t>(m.size());
    const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
    Vector3 sum = Vector3::zero;
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
        if (weight[k] <= 0.0f || index[k] < 0 || index[k] >= count) continue;
        sum = sum + m[static_cast<size_t>(index[k])].MultiplyPoint3x4(v) * weight[k];
        total += weight[k];
    }
    // Unweighted vertices stay where the mesh has them; others are scaled to a full weight.
    if (total <= 0.0f) return v;
    return total == 1.0f ? sum : sum * (1.0f / total);
}

bool SkinnedMeshRenderer::Moved() const {
    const Transform* self = transform();
    if (!self) return false;
    bool moved = skinnedFrom_ != sharedMesh.get() || meshVersion_ != sharedMesh->version() ||
                 versions_.size() != bones.size() + 1;
    versions_.resize(bones.size() + 1);
    const uint64_t own = self->worldVersion();
    if (versions_[0] != own) moved = true;
    versions_[0] = own;
    boneRefs_.resize(bones.size());
    boneObjects_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Asked every frame for every skinned renderer: a bone held before is read through the
        // object kept for it, without taking a share of it, while its reference is the same.
        const std::weak_ptr<SceneObject>& ref = bones[i];
        const SceneObject* bone = boneObjects_[i];
        if (!SameOwner(ref, boneRefs_[i]) || (bone == nullptr && versions_[i + 1] != 0)) {
            boneRefs_[i] = ref;
            bone = ref.lock().get();
        } else if (bone && ref.expired()) {
            bone = nullptr;
        }
        if (bone && bone->IsDestroyed()) bone = nullptr;
        boneObjects_[i] = bone;
        const uint64_t v = bone ? bone->transform().worldVersion() : 0;
        if (versions_[i + 1] != v) moved = true;
        versions_[i + 1] = v;
    }
    return moved;
}

bool SkinnedMeshRenderer::UpdateSkin() const {
    if (!IsSkinned() || !Moved()) return false;
    const Transform* self = transform();
    const Mesh& mesh = *sharedMesh;
    const Matrix4x4& toLocal = self->worldToLocalMatrix();
    skinMatrices_.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        SceneObjectPtr bone = bones[i].lock();
        // A lost bone keeps its vertices in the bind pose.
        skinMatrices_[i] =
            bone && !bone->IsDestroyed()
                ? toLocal * bone->transform().localToWorldMatrix() * mesh.bindposes()[i]
                : Matrix4x4::identity;
    }
    const auto& vertices = mesh.vertices();
    const auto& weights = mesh.boneWeights();
    skinnedVertices_.resize(vertices.size());
    // The bounds are gathered on the way: a second pass over the vertices costs as much again.
    Vector3 low =
        vertices.empty() ? Vector3::zero : SkinVertex(vertices[0], weights[0], skinMatrices_);
    Vector3 high = low;
    for (size_t v = 0; v < vertices.size(); ++v) {
        const Vector3 p = SkinVertex(vertices[v], weights[v], skinMatrices_);
        skinnedVertices_[v] = p;
        low = Vector3(p.x < low.x ? p.x : low.x, p.y < low.y ? p.y : low.y,
                      p.z < low.z ? p.z : low.z);
        high = Vector3(p.x > high.x ? p.x : high.x, p.y > high.y ? p.y : high.y,
                       p.z > high.z ? p.z : high.z);
    }
    if (!skinned_ || skinnedFrom_ != &mesh || meshVersion_ != mesh.version()) {
        skinned_ = std::make_unique<Mesh>(mesh);
        skinned_->name = mesh.name + " (Skinned)";
    }
    skinned_->SetVertices(skinnedVertices_);
    Bounds bounds;
    bounds.SetMinMax(low, high);
    skinned_->SetBounds(bounds);
    skinnedFrom_ = &mesh;
    meshVersion_ = mesh.version();
    ++skinCount_;
    return true;
}

const std::vector<Vector3>& SkinnedMeshRenderer::SkinnedVertices() const {
    UpdateSkin();
    return skinnedVertices_;
}

const Mesh* SkinnedMeshRenderer::DrawnMesh() const {
    UpdateSkin();
    if (IsSkinned() && skinned_) return skinned_.get();
    return sharedMesh.get();
}

std::optional<Bounds> SkinnedMeshRenderer::WorldBounds() const {
    if (!localBounds && IsSkinned()) {
        const Mesh* drawn = DrawnMesh();
        if (!drawn || drawn->vertexCount() == 0 || !transform()) return std::nullopt;
        return KeptToWorld(drawn->bounds(), *transform());
    }
    std::optional<Bounds> local = localBounds;
    if (!local && sharedMesh && sharedMesh->vertexCount() > 0) local = sharedMesh->bounds();
    if (!local) return std::nullopt;
    SceneObjectPtr root = rootBone.lock();
    const Transform* space = root && !root->IsDestroyed() ? &root->transform() : transform();
    if (!space) return std::nullopt;
    return KeptToWorld(*local, *space);
}

}  // namespace town::platform
