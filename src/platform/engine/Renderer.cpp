// Renderer materials and the registry of renderers.
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mesh.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

namespace {

std::vector<Renderer*>& Renderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() { Renderers().push_back(this); }

Renderer::~Renderer() {
    auto& all = Renderers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Renderer*>& Renderer::Registered() { return Renderers(); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
}

std::shared_ptr<Material> Renderer::material() {
    std::shared_ptr<Material> shared = sharedMaterial();
    if (!shared) return nullptr;
    if (shared == instance_) return instance_;
    instance_ = std::make_shared<Material>(*shared);
    instance_->name = shared->name + " (Instance)";
    SetSharedMaterial(instance_);
    return instance_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    instance_ = material;
    SetSharedMaterial(std::move(material));
}

Bounds Renderer::bounds() const {
    if (auto b = WorldBounds()) return *b;
    const Transform* t = transform();
    return Bounds(t ? t->position() : Vector3::zero, Vector3::zero);
}

int32_t Renderer::DrawnVertexCount() const {
    const Mesh* m = DrawnMesh();
    return m ? m->vertexCount() : 0;
}

int32_t Renderer::DrawnTriangleCount() const {
    const Mesh* m = DrawnMesh();
    return m ? static_cast<int32_t>(m->triangles().size() / 3) : 0;
}

Bounds Renderer::ToWorld(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    // Each world half-extent is the sum of the absolute matrix entries times the local ones.
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        e[row] = std::fabs(m(row, 0)) * local.extents.x + std::fabs(m(row, 1)) * local.extents.y +
                 std::fabs(m(row, 2)) * local.extents.z;
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Bounds Renderer::KeptToWorld(const Bounds& local, const Transform& space) const {
    const uint64_t version = space.worldVersion();
    if (version != placed_.worldVersion || !SameBits(local, placed_.local)) {
        placed_.world = ToWorld(local, space.localToWorldMatrix());
        placed_.local = local;
        placed_.worldVersion = version;
    }
    return placed_.world;
}

}  // namespace town::platform
