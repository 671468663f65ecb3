// The mesh sprite under every GUI drawable: a quad (or a subclass's layout) built in pixels from
// a size, scale, pivot, colour and texture rectangle, pushed into the object's own mesh.
#pragma once

#include <memory>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/SpritePivot.h"
#include "gui/toolkit/atlas/ILoadable.h"
#include "gui/toolkit/atlas/MeshArrays.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class GUIView;

namespace Quen {
class SpriteCoordinates;
}

class ZNSprite : public platform::Component, public Quen::ILoadable {
  public:
    // What to push into the mesh: each array comes with a flag raised when it is set. The
    // arrays are held by reference; pushing the record converts its vertices in place.
    class MeshUpdate {
      public:
        MeshUpdate() = default;
        // All five arrays of the frame record, all flags raised.
        explicit MeshUpdate(const Quen::SpriteCoordinates& coords);
        // Copies of the mesh's arrays, all flags raised.
        explicit MeshUpdate(const platform::Mesh& mesh);

        // Nothing logs "Null verts sent to MeshUpdate" and leaves the record as it was.
        void SetVerts(VertArray value);
        void SetNormals(VertArray value) {
            normals_ = std::move(value);
            _normalsUpdate = true;
        }
        void SetColors(ColorArray value) {
            colors_ = std::move(value);
            _colorsUpdate = true;
        }
        void SetTris(IndexArray value) {
            tris_ = std::move(value);
            _trisUpdate = true;
        }
        void SetUVs(UVArray value) {
            uvs_ = std::move(value);
            _uvsUpdate = true;
        }
        const VertArray& verts() const { return verts_; }
        const VertArray& normals() const { return normals_; }
        const ColorArray& colors() const { return colors_; }
        const IndexArray& tris() const { return tris_; }
        const UVArray& uvs() const { return uvs_; }

        bool AnyRaised() const {
            return _vertsUpdate || _normalsUpdate || _colorsUpdate || _trisUpdate || _uvsUpdate;
        }
        void Reset() {
            _vertsUpdate = _normalsUpdate = _colorsUpdate = _trisUpdate = _uvsUpdate = false;
        }

        int32_t vertCount = 0;
        bool _vertsUpdate = false;
        bool _normalsUpdate = false;
        bool _colorsUpdate = false;
        bool _trisUpdate = false;
        bool _uvsUpdate = false;

      private:
        VertArray verts_;
        VertArray normals_;
        ColorArray colors_;
        IndexArray tris_;
        UVArray uvs_;
    };

    static constexpr float kUnitsPerPixel = 0.01f;

    ZNSprite();

    // Settings that object templates give.
    platform::Vector2 size{64.0f, 64.0f};
    // Kept with the settings; the frame sprites clear it when they become active.
    bool lockAspect = true;
    platform::Vector2 scale{1.0f, 1.0f};
    // Which point of the rectangle sits at the object's position; written through SetPivot.
    SpritePivot pivot = SpritePivot::MiddleCenter;
    platform::Color color{1.0f, 1.0f, 1.0f, 0.5f};

    // Run-time state.
    bool loaded = false;
    VertArray verts;
    ColorArray colors;
    UVArray uvs;
    VertArray normals;
    IndexArray tris;
    // Fired after each mesh update that went through.
    EventDispatcher<> MeshUpdateEvent;
    // Pixel size of the texture the uvs refer to.
    platform::Vector2 textureSize{1.0f, 1.0f};
    // The sprite's reusable update record.
    MeshUpdate update;

    SpritePivot Pivot() const { return pivot; }
    // Stores the pivot and queues AssembleMesh.
    void SetPivot(SpritePivot value);

    // The nearest view among the node and its parents, else the main view; cached.
    GUIView* View();
    platform::Transform* tform();
    platform::Vector3 WorldPosition();
    // A position equal to the current one does nothing; otherwise the node moves and every
    // sprite of the object and its active descendants fires MeshUpdateEvent.
    void SetWorldPosition(platform::Vector3 position);
    static void MeshUpdateHierarchy(platform::SceneObject* root);
    // The mesh holder: found or added (a new holder switches the renderer's shadows off), then
    // given a new empty mesh of its own; cached afterwards.
    platform::MeshFilter* meshFilter();
    // The holder's mesh, none before the holder is first used.
    platform::Mesh* CurrentMesh() const;
    // The renderer on the sprite's object; a mesh renderer is added when it has none.
    platform::Renderer* SpriteRenderer();

    // Makes the material the renderer's shared one and takes its texture's size.
    void SetMaterial(std::shared_ptr<platform::Material> material);
    // Takes the size of the renderer's own material instance's texture.
    void RefreshTextureSize();
    // Takes Load, AssembleMesh and the argument-less UpdateMesh off the view's refresh queue.
    void UnSubscribe();
    // Pushes the sprite's own record: the form that gets queued.
    void UpdateMesh();
    // Queues the argument-less UpdateMesh on the view's refresh queue.
    void QueueUpdateMesh();

    void Load() override;
    virtual void SetPosition(int32_t x, int32_t y);
    virtual platform::Vector2 ResetSize();
    virtual platform::Vector2 PixelSnap();
    virtual platform::Bounds GetBounds();
    virtual void SetSize(platform::Vector2 newSize);
    virtual void SetColor(platform::Color newColor);
    virtual void SetAlpha(float alpha);
    // Pixels to world units, then moved so the pivot sits at the object's position.
    virtual void OffsetVerts(std::vector<platform::Vector3>& vertices);
    virtual void AssembleMesh();
    virtual void UpdateMesh(MeshUpdate& meshUpdate);
    virtual platform::Vector2 GetMainTextureSize(bool fromShared);

    // The quad's four positions (0,0), (w,0), (0,-h), (w,-h) into entries 0 to 3.
    static void BuildVerts(platform::Vector2 size, platform::Vector2 scale,
                           std::vector<platform::Vector3>& verts);
    // The uvs of a rectangle (y down from the top) of a texture of the given size.
    static void BuildUVs(const platform::Rect& rect, platform::Vector2 size,
                         std::vector<platform::Vector2>& uvs);
    static void BuildColors(platform::Color color, std::vector<platform::Color>& colors);
    static VertArray BuildNormals(int32_t count);
    static IndexArray BuildTris();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    void Queue(void (ZNSprite::*operation)());
    static platform::Vector2 TextureSizeOf(const std::shared_ptr<platform::Material>& material);

  private:
    std::weak_ptr<GUIView> _view;
    platform::Transform* _tform = nullptr;
    std::weak_ptr<platform::MeshFilter> _meshFilter;
};

}  // namespace town
