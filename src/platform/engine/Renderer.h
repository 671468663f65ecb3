// The base of every drawn component: materials, shadow flags, world bounds and visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Rect.h"

namespace town::platform {

class Mesh;
class Transform;

class Renderer : public Component {
  public:
    Renderer() : Renderer(false) {}
    ~Renderer() override;

    bool castShadows = true;
    bool receiveShadows = true;
    // Draws before a higher order within one render queue.
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order);

    // The first shared material; none when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material: the first call copies the shared one
    // (named "<name> (Instance)") and puts the copy in its place; later calls return it.
    // None when the renderer has no material.
    std::shared_ptr<Material> material();
    // Gives the renderer a material of its own.
    void SetMaterial(std::shared_ptr<Material> material);

    // Whether a camera drew the renderer in the last frame.
    bool isVisible() const { return visible_; }
    // World-space box of what is drawn; empty at the object's position when nothing is.
    Bounds bounds() const;

    // For drawing backends: the world bounds when there is something to draw.
    virtual std::optional<Bounds> WorldBounds() const = 0;
    virtual const char* KindName() const = 0;
    // The mesh drawn, when there is one.
    virtual const Mesh* DrawnMesh() const { return nullptr; }
    virtual int32_t DrawnVertexCount() const;
    virtual int32_t DrawnTriangleCount() const;

    // Every renderer that exists, in creation order.
    static const std::vector<Renderer*>& Registered();

  protected:
    // A kind whose drawing changes only through calls that tell the kept draw lists (the
    // pose, the mesh filter and mesh, materials, layer, order, being live) is logged; other
    // kinds are looked at on every frame.
    explicit Renderer(bool logged);

    // What the kept draw lists read of this renderer may have changed.
    void NoteChanged() const;
    void LiveChanged() override { NoteChanged(); }

    // Mesh bounds placed by a transform into world space (the box around the 8 corners).
    static Bounds ToWorld(const Bounds& local, const Matrix4x4& localToWorld);
    // The same, kept while the box and the transform's world matrix stay as they were: most
    // drawn things stand still from frame to frame.
    Bounds KeptToWorld(const Bounds& local, const Transform& space) const;

  private:
    friend class DrawList;
    friend class FrameRenderer;
    friend class Material;
    friend class SceneObject;
    friend struct RenderItem;

    // The last box placed: under which world matrix, from which local box.
    struct PlacedBounds {
        uint64_t worldVersion = 0;
        Bounds local;
        Bounds world;
    };
    // The object's path as last worked out, under the object's path version.
    struct KeptPath {
        uint64_t version = 0;
        std::string path;
    };

    // The first material tells this renderer when its queue changes.
    void Watch(Material* material);
    // Names from the root down, joined by "/", kept while the path version stays.
    const std::string& ObjectPath() const;

    mutable PlacedBounds placed_;
    mutable KeptPath path_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> instance_;
    // The material watched for its queue.
    Material* watched_ = nullptr;
    // Where this renderer stands in the watched material's list of users.
    size_t watchIndex_ = 0;
    uint32_t slot_;
    int32_t sortingOrder_ = 0;
    // Kept draw lists drawn this frame that hold this renderer (see FrameRenderer).
    int32_t drawnBy_ = 0;
    bool visible_ = false;
    bool seen_ = false;
};

}  // namespace town::platform
