// The sprite base: building the quad, queueing changes on the view and pushing them into the mesh.
#include "gui/toolkit/atlas/ZNSprite.h"

#include <cmath>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/atlas/SpriteCoordinates.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace town {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

namespace {

// Keeps a sprite's settings in pixels and turns them into a mesh in world units. Setters refill
// arrays, flag them in a MeshUpdate and queue a refresh on the view, while AssembleMesh rebuilds
// and pushes everything. Both paths end in UpdateMesh, which converts the vertices in place,
// writes the flagged arrays, lowers the flags and fires MeshUpdateEvent. Because of that
// conversion, vertices must be rebuilt in pixels before they are flagged again. OnEnable queues
// the first Load, and OnDisable takes queued work off the view.
const Vector3 kNormal(0.0f, 0.0f, -1.0f);

// Whole multiples, halves to the even neighbour (the default rounding mode).
float RoundEven(float value) { return std::nearbyint(value); }

}  // namespace

// Shares the record's arrays instead of copying them, so a push also changes the vertices held by
// the record.
ZNSprite::MeshUpdate::MeshUpdate(const Quen::SpriteCoordinates& coords) {
    SetVerts(coords.verts);
    SetNormals(coords.normals);
    SetColors(coords.color);
    SetTris(coords.tris);
    SetUVs(coords.uvs);
}

ZNSprite::MeshUpdate::MeshUpdate(const platform::Mesh& mesh) {
    SetVerts(std::make_shared<std::vector<Vector3>>(mesh.vertices()));
    SetNormals(std::make_shared<std::vector<Vector3>>(mesh.normals()));
    SetColors(std::make_shared<std::vector<Color>>(mesh.colors()));
    SetTris(std::make_shared<std::vector<int32_t>>(mesh.triangles()));
    SetUVs(std::make_shared<std::vector<Vector2>>(mesh.uv()));
}

void ZNSprite::MeshUpdate::SetVerts(VertArray value) {
    // Refusing null here is what lets UpdateMesh dereference the vertices whenever their flag is
    // up.
    if (!value) {
        MVUtils::ErrorLog(Value("Null verts sent to MeshUpdate"));
        return;
    }
    vertCount = static_cast<int32_t>(value->size());
    verts_ = std::move(value);
    _vertsUpdate = true;
}

ZNSprite::ZNSprite()
    : verts(NewArray<Vector3>(4)),
      colors(NewArray<Color>(4)),
      uvs(NewArray<Vector2>(4)),
      normals(BuildNormals(4)),
      tris(BuildTris()) {}

void ZNSprite::SetPivot(SpritePivot value) {
    pivot = value;
    Queue(&ZNSprite::AssembleMesh);
}

GUIView* ZNSprite::View() {
    if (auto cached = _view.lock()) return cached.get();
    GUIView* found = GUIView::GetParentView(tform());
    // Held weakly, so the sprite does not keep its view alive and searches again once the view is
    // gone.
    if (found != nullptr) _view = std::static_pointer_cast<GUIView>(found->shared_from_this());
    return found;
}

platform::Transform* ZNSprite::tform() {
    if (_tform == nullptr) _tform = transform();
    return _tform;
}

Vector3 ZNSprite::WorldPosition() { return tform()->position(); }

void ZNSprite::SetWorldPosition(Vector3 position) {
    // Stops listeners of MeshUpdateEvent from being called for a move that changes nothing.
    if (tform()->position() == position) return;
    tform()->SetPosition(position);
    MeshUpdateHierarchy(sceneObject());
}

void ZNSprite::MeshUpdateHierarchy(platform::SceneObject* root) {
    if (root == nullptr) return;
    for (const auto& sprite : root->GetComponents<ZNSprite>()) sprite->MeshUpdateEvent.FireEvent();
    for (const auto& child : root->children()) {
        // An inactive child cuts off its whole subtree. The root's own active state is not
        // checked.
        if (child->activeInHierarchy()) MeshUpdateHierarchy(child.get());
    }
}

platform::Renderer* ZNSprite::SpriteRenderer() {
    platform::SceneObject* object = sceneObject();
    if (object == nullptr) return nullptr;
    // A renderer of whatever kind is accepted; a mesh renderer is added only when there is none.
    if (auto renderer = object->GetComponent<platform::Renderer>()) return renderer.get();
    return object->AddComponent<platform::MeshRenderer>().get();
}

platform::MeshFilter* ZNSprite::meshFilter() {
    if (auto cached = _meshFilter.lock()) return cached.get();
    platform::SceneObject* object = sceneObject();
    if (object == nullptr) return nullptr;
    auto filter = object->GetComponent<platform::MeshFilter>();
    if (!filter) {
        filter = object->AddComponent<platform::MeshFilter>();
        if (platform::Renderer* renderer = SpriteRenderer()) {
            renderer->castShadows = false;
            renderer->receiveShadows = false;
        }
    }
    // The mesh a template or a copy brought along is dropped for one of the sprite's own.
    filter->SetMesh(std::make_shared<platform::Mesh>());
    _meshFilter = filter;
    return filter.get();
}

platform::Mesh* ZNSprite::CurrentMesh() const {
    // Reads the cache rather than calling meshFilter(), which could add a holder and replace its
    // mesh.
    auto filter = _meshFilter.lock();
    return filter ? filter->sharedMesh().get() : nullptr;
}

Vector2 ZNSprite::TextureSizeOf(const std::shared_ptr<platform::Material>& material) {
    if (!material) return Vector2(0.0f, 0.0f);
    auto texture = material->mainTexture();
    if (!texture) return Vector2(0.0f, 0.0f);
    return Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
}

Vector2 ZNSprite::GetMainTextureSize(bool fromShared) {
    platform::Renderer* renderer = SpriteRenderer();
    if (renderer == nullptr) return Vector2(0.0f, 0.0f);
    return TextureSizeOf(fromShared ? renderer->sharedMaterial() : renderer->material());
}

void ZNSprite::SetMaterial(std::shared_ptr<platform::Material> material) {
    if (platform::Renderer* renderer = SpriteRenderer()) renderer->SetSharedMaterial(material);
    // Must follow the renderer change, as the size is read back through it. The uvs in the mesh
    // keep the old size until the next AssembleMesh.
    textureSize = GetMainTextureSize(true);
}

void ZNSprite::RefreshTextureSize() { textureSize = GetMainTextureSize(false); }

void ZNSprite::Queue(void (ZNSprite::*operation)()) {
    // Without a view the request is dropped. The pointer to a virtual member still calls the
    // subclass's override when the queue runs it.
    if (GUIView* view = View()) view->AddRefreshEvent(RefreshQueue::Callback::Of(this, operation));
}

void ZNSprite::UnSubscribe() {
    GUIView* view = View();
    if (view == nullptr) return;
    // Callbacks are named by the same sprite and base member that Queue was given, so overrides in
    // subclasses are covered as well. An operation newly passed to Queue needs its own removal
    // here.
    view->RemoveRefreshEvent(RefreshQueue::Callback::Of(this, &ZNSprite::Load));
    view->RemoveRefreshEvent(RefreshQueue::Callback::Of(this, &ZNSprite::AssembleMesh));
    view->RemoveRefreshEvent(
        RefreshQueue::Callback::Of(this, static_cast<void (ZNSprite::*)()>(&ZNSprite::UpdateMesh)));
}

void ZNSprite::UpdateMesh() { UpdateMesh(update); }

void ZNSprite::QueueUpdateMesh() {
    Queue(static_cast<void (ZNSprite::*)()>(&ZNSprite::UpdateMesh));
}

void ZNSprite::Load() {
    // Once set, later calls of OnEnable no longer queue Load. If the sprite is disabled before the
    // queue gets to it, this stays false and the next OnEnable queues it again.
    loaded = true;
    AssembleMesh();
}

void ZNSprite::SetPosition(int32_t x, int32_t y) {
    GUIView* view = View();
    if (view == nullptr) return;
    tform()->SetPosition(
        view->PixelsToWorld(Vector2(static_cast<float>(x), static_cast<float>(y))));
}

Vector2 ZNSprite::ResetSize() {
    platform::Renderer* renderer = SpriteRenderer();
    // Without a material the result is (0, 0), while size and the mesh stay as they were.
    if (renderer == nullptr || !renderer->sharedMaterial()) return Vector2(0.0f, 0.0f);
    textureSize = GetMainTextureSize(true);
    size = textureSize;
    AssembleMesh();
    return size;
}

Vector2 ZNSprite::PixelSnap() {
    Vector3 p = tform()->position();
    // Rounds in pixels and goes back to units: 1.234 is 123.4 pixels, which becomes 123 and then
    // 1.23.
    auto snap = [](float v) { return RoundEven(v / kUnitsPerPixel) * kUnitsPerPixel; };
    tform()->SetPosition(Vector3(snap(p.x), snap(p.y), snap(p.z)));
    size = Vector2(RoundEven(size.x), RoundEven(size.y));
    AssembleMesh();
    return size;
}

platform::Bounds ZNSprite::GetBounds() {
    platform::Renderer* renderer = SpriteRenderer();
    return renderer != nullptr ? renderer->bounds() : platform::Bounds();
}

void ZNSprite::SetSize(Vector2 newSize) {
    size = newSize;
    // Refills the array in pixels, since the last push left world units in it. It writes exactly
    // four entries, so a layout with more vertices needs its own SetSize, as the frame sprites
    // have.
    BuildVerts(size, scale, *verts);
    update.SetVerts(verts);
    UpdateMesh(update);
    // After a completed push the flags are down, so the queued one rewrites no array and converts
    // no vertex twice, but it fires MeshUpdateEvent again.
    QueueUpdateMesh();
}

void ZNSprite::SetColor(Color newColor) {
    color = newColor;
    BuildColors(color, *colors);
    update.SetColors(colors);
    QueueUpdateMesh();
}

void ZNSprite::SetAlpha(float alpha) {
    // Avoids refilling and queueing for an unchanged value. The frame sprites override this and do
    // not skip.
    if (alpha == color.a) return;
    SetColor(Color(color.r, color.g, color.b, alpha));
}

void ZNSprite::OffsetVerts(std::vector<Vector3>& vertices) {
    // Centre and right pivots move left by half or all the width; lower and middle pivots
    // move up by all or half the height.
    const float dx = scale.x * (size.x * -0.01f * PivotX(pivot));
    const float dy = scale.y * (size.y * 0.01f * (1.0f - PivotY(pivot)));
    for (Vector3& v : vertices) {
        v = v * kUnitsPerPixel;
        v.x += dx;
        v.y += dy;
    }
}

void ZNSprite::AssembleMesh() {
    update.Reset();
    BuildUVs(platform::Rect(0.0f, 0.0f, textureSize.x, textureSize.y), textureSize, *uvs);
    // Needed even when the size is unchanged, because the previous push converted this array to
    // world units.
    BuildVerts(size, scale, *verts);
    BuildColors(color, *colors);
    update.SetVerts(verts);
    update.SetNormals(normals);
    update.SetColors(colors);
    update.SetTris(tris);
    update.SetUVs(uvs);
    UpdateMesh(update);
}

void ZNSprite::UpdateMesh(MeshUpdate& meshUpdate) {
    // A queued call may arrive when the sprite is destroyed or has no object; it then does
    // nothing.
    if (IsDestroyed() || sceneObject() == nullptr) return;
    platform::MeshFilter* filter = meshFilter();
    std::shared_ptr<platform::Mesh> mesh = filter->sharedMesh();
    bool missing = mesh == nullptr;
    if (missing) mesh = std::make_shared<platform::Mesh>();
    // Vertices go first, because the other per-vertex arrays are measured against the mesh's new
    // vertex count.
    if (meshUpdate._vertsUpdate) {
        std::vector<Vector3>& vertices = *meshUpdate.verts();
        OffsetVerts(vertices);
        if (!mesh->SetVertices(vertices)) {
            // The word after the name tells whether the holder had no mesh.
            std::string line = name() + " : " + (missing ? "True" : "False");
            MVUtils::ErrorLog(Value(line));
            throw InvalidOperationException(line);
        }
        mesh->RecalculateBounds();
    }
    auto fits = [&](size_t count) { return count == static_cast<size_t>(mesh->vertexCount()); };
    if (meshUpdate._uvsUpdate) {
        // A missing array or one of another length ends the push here, so the remaining arrays are
        // not written and no event is fired. Normals and colours follow the same rule.
        if (!meshUpdate.uvs() || !fits(meshUpdate.uvs()->size())) return;
        mesh->SetUV(*meshUpdate.uvs());
    }
    if (meshUpdate._trisUpdate && meshUpdate.tris()) mesh->SetTriangles(*meshUpdate.tris());
    if (meshUpdate._normalsUpdate) {
        if (!meshUpdate.normals() || !fits(meshUpdate.normals()->size())) return;
        mesh->SetNormals(*meshUpdate.normals());
    }
    if (meshUpdate._colorsUpdate) {
        if (!meshUpdate.colors() || !fits(meshUpdate.colors()->size())) return;
        mesh->SetColors(*meshUpdate.colors());
    }
    // Needed for a mesh created above, which the holder does not know yet.
    filter->SetMesh(mesh);
    // Lowered before the event, so changes that a listener flags in this record are kept for the
    // next push.
    meshUpdate.Reset();
    MeshUpdateEvent.FireEvent();
}

void ZNSprite::BuildVerts(Vector2 size, Vector2 scale, std::vector<Vector3>& verts) {
    float w = size.x * scale.x;
    float h = size.y * scale.y;
    verts[0] = Vector3(0.0f, 0.0f, 0.0f);
    verts[1] = Vector3(w, 0.0f, 0.0f);
    verts[2] = Vector3(0.0f, -h, 0.0f);
    verts[3] = Vector3(w, -h, 0.0f);
}

void ZNSprite::BuildUVs(const platform::Rect& rect, Vector2 size, std::vector<Vector2>& uvs) {
    float left = rect.x / size.x;
    float right = (rect.x + rect.width) / size.x;
    // Flips y, since v grows upwards. The rectangle (0, 64, 32, 64) in a texture of 128 by 256
    // gives left 0, right 0.25, top 0.75 and bottom 0.5.
    float top = 1.0f - rect.y / size.y;
    float bottom = 1.0f - (rect.y + rect.height) / size.y;
    uvs[0] = Vector2(left, top);
    uvs[1] = Vector2(right, top);
    uvs[2] = Vector2(left, bottom);
    uvs[3] = Vector2(right, bottom);
}

void ZNSprite::BuildColors(Color color, std::vector<Color>& colors) {
    // The array's own length decides how many vertices are coloured, so it must match the layout.
    for (Color& c : colors) c = color;
}

VertArray ZNSprite::BuildNormals(int32_t count) { return NewArray<Vector3>(count, kNormal); }

IndexArray ZNSprite::BuildTris() {
    // Two triangles sharing the diagonal from vertex 1 to 2, both clockwise to match the normals
    // pointing along -z.
    return std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 3, 2, 1, 2, 0});
}

void ZNSprite::OnEnable() {
    platform::Renderer* renderer = SpriteRenderer();
    // Without a material the earlier textureSize stays, which is 1 by 1 on a new sprite.
    if (renderer != nullptr && renderer->sharedMaterial()) textureSize = GetMainTextureSize(true);
    if (!loaded) Queue(&ZNSprite::Load);
}

void ZNSprite::OnDisable() {
    // Comes before the cached view is dropped, so the callbacks are removed from the view they
    // were queued on. Dropping it lets a sprite moved to another parent find its new view.
    UnSubscribe();
    _view.reset();
}

void ZNSprite::OnDestroy() {
    if (tform() != nullptr && tform()->parent() != nullptr) UnSubscribe();
    // Uses the cache only, so destroying a sprite that never had a holder does not add one.
    if (auto filter = _meshFilter.lock()) filter->SetMesh(nullptr);
}

}  // namespace town
