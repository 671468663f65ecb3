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
    Renderer();
    ~Renderer() override;

    bool castShadows = true;
    bool receiveShadows = true;
    int32_t sortingOrder = 0;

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
    // Mesh bounds placed by a transform into world space (the box around the 8 corners).
    static Bounds ToWorld(const Bounds& local, const Matrix4x4& localToWorld);
    // The same, kept while the box and the transform's world matrix stay as they were: most
    // drawn things stand still from frame to frame.
    Bounds KeptToWorld(const Bounds& local, const Transform& space) const;

  private:
    friend class FrameRenderer;

    // The last box placed: under which world matrix, from which local box.
    struct PlacedBounds {
        uint64_t worldVersion = 0;
        Bounds local;
        Bounds world;
    };
    // What the frame renderer worked out for this renderer last time, and from what: the
    // object's path (under its path version) and the screen rectangle (for a camera view and a
    // world box). Most drawn things keep both from frame to frame.
    struct Drawn {
        uint64_t pathVersion = 0;
        std::string path;
        uint64_t view = 0;
        Bounds world;
        Rect screenRect;
    };

    mutable PlacedBounds placed_;
    mutable Drawn drawn_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::shared_ptr<Material> instance_;
    bool visible_ = false;
    bool seen_ = false;
};

}  // namespace town::platform
