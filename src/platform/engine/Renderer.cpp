// Renderer materials and the registry of renderers.
#include "platform/engine/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mesh.h"
#include "platform/engine/RendererTable.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

// Keeps a renderer's materials and its entry in RendererTable, and reports changes there through
// NoteChanged. The first material also lists the renderer among its users, so whatever replaces
// that material must go through Watch before the old one is released. Object paths and world
// bounds are cached under version numbers and worked out again when the version moves.
Renderer::Renderer(bool logged) : slot_(RendererTable::Add(*this, logged)) {}

Renderer::~Renderer() {
    // Runs while materials_ still holds the material, since members are destroyed after this body;
    // Watch has to edit the list inside it.
    Watch(nullptr);
    RendererTable::Remove(slot_);
}

const std::vector<Renderer*>& Renderer::Registered() { return RendererTable::Registered(); }

void Renderer::NoteChanged() const { RendererTable::Log(slot_); }

void Renderer::SetSortingOrder(int32_t order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    NoteChanged();
}

void Renderer::Watch(Material* material) {
    if (material == watched_) return;
    if (watched_) {
        // Swapped out by its place: a material shared by thousands of renderers (a town's
        // buildings) made each change of material a walk of the whole list.
        std::vector<Renderer*>& users = watched_->users_.renderers;
        // With users [A, B, C] and A leaving, C moves to place 0, takes index 0 and the list
        // becomes [C, B]. The order of users is therefore not kept. When this renderer is itself
        // last, the swap changes nothing.
        Renderer* last = users.back();
        users[watchIndex_] = last;
        last->watchIndex_ = watchIndex_;
        users.pop_back();
    }
    watched_ = material;
    if (watched_) {
        watchIndex_ = watched_->users_.renderers.size();
        watched_->users_.renderers.push_back(this);
    }
}

const std::string& Renderer::ObjectPath() const {
    const SceneObject* o = sceneObject();
    if (!o) {
        static const std::string kNone;
        return kNone;
    }
    // The version stands for the whole chain of names, so an unchanged one spares the walk to the
    // root.
    if (path_.version == o->pathVersion()) return path_.path;
    // Written from the end into the room the path had.
    size_t length = o->name().size();
    for (const SceneObject* p = o->parentObject(); p != nullptr; p = p->parentObject())
        length += p->name().size() + 1;
    std::string& path = path_.path;
    path.resize(length);
    size_t end = length;
    for (const SceneObject* p = o; p != nullptr; p = p->parentObject()) {
        // For "Town/House" the length is 10: House goes to 5..9, the slash to 4 and Town to 0..3.
        // The length counted above must match these writes exactly, or `end` would run below zero.
        if (p != o) path[--end] = '/';
        end -= p->name().size();
        p->name().copy(path.data() + end, p->name().size());
    }
    path_.version = o->pathVersion();
    return path;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Watched before the old one is let go, which may free it.
    Watch(material.get());
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
    NoteChanged();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // As in SetSharedMaterial, this comes before the assignment, which may free the material being
    // left.
    Watch(materials.empty() ? nullptr : materials.front().get());
    materials_ = std::move(materials);
    NoteChanged();
}

std::shared_ptr<Material> Renderer::material() {
    std::shared_ptr<Material> shared = sharedMaterial();
    if (!shared) return nullptr;
    // The instance counts only while it is still the first material. After SetSharedMaterial puts
    // another one there, the next call makes a fresh copy of that.
    if (shared == instance_) return instance_;
    instance_ = std::make_shared<Material>(*shared);
    instance_->name = shared->name + " (Instance)";
    SetSharedMaterial(instance_);
    return instance_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    // Recorded as the instance so that material() hands back this very object and does not copy
    // it.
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
    // Three indices make one triangle, so 6 indices count as 2.
    return m ? static_cast<int32_t>(m->triangles().size() / 3) : 0;
}

Bounds Renderer::ToWorld(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    // Each world half-extent is the sum of the absolute matrix entries times the local ones.
    Vector3 e;
    for (int row = 0; row < 3; ++row) {
        // Absolute values add up the furthest reach of any corner. Half-extents (1, 1, 1) turned
        // 45 degrees about y give x = 0.707 + 0.707 = 1.414 and y = 1.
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
    // Both the matrix version and the local box must match, because a mesh can change its bounds
    // while its transform stands still. The three fields are updated together so that the key
    // describes the stored box.
    if (version != placed_.worldVersion || !SameBits(local, placed_.local)) {
        placed_.world = ToWorld(local, space.localToWorldMatrix());
        placed_.local = local;
        placed_.worldVersion = version;
    }
    return placed_.world;
}

}  // namespace town::platform
