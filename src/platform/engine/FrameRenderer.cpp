// Camera passes, draw order and visibility.
#include "platform/engine/FrameRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

IRenderer* gRenderer = nullptr;

// Scratch that keeps its room from call to call, so a frame allocates nothing once the lists
// have grown to the scene. A call made while another is running (a hook that draws) takes
// a scratch of its own.
template <class T>
class Lease {
  public:
    Lease() {
        auto& pool = Pool();
        if (pool.empty()) {
            held_ = std::make_unique<T>();
        } else {
            held_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Lease() { Pool().push_back(std::move(held_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    T& operator*() const { return *held_; }
    T* operator->() const { return held_.get(); }

  private:
    static std::vector<std::unique_ptr<T>>& Pool() {
        static std::vector<std::unique_ptr<T>> pool;
        return pool;
    }

    std::unique_ptr<T> held_;
};

// A visible renderer before sorting, in creation order.
struct Candidate {
    Renderer* renderer;
    Bounds bounds;
};

// The draw order as two numbers compared in turn: render queue and sorting order, then the
// depth (far first above queue 2500) and the candidate's place, which is its creation order.
struct SortKey {
    uint64_t high;
    uint64_t low;
    bool operator<(const SortKey& b) const { return high != b.high ? high < b.high : low < b.low; }
};

uint32_t Ordered(int32_t v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

// Unsigned numbers in the order of the floats; 0 and -0 are the same depth.
uint32_t Ordered(float v) {
    if (v == 0.0f) v = 0.0f;
    uint32_t bits = std::bit_cast<uint32_t>(v);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

struct FrameLists {
    std::vector<Camera*> cameras;
    std::vector<std::pair<SceneObject*, bool>> changes;
    RenderCameraInfo info;
};

// Names from the root down, joined by "/", written from the end into the room the path had.
void PathOf(const SceneObject* o, std::string& path) {
    size_t length = o->name().size();
    for (const SceneObject* p = o->parentObject(); p != nullptr; p = p->parentObject())
        length += p->name().size() + 1;
    path.resize(length);
    size_t end = length;
    for (const SceneObject* p = o; p != nullptr; p = p->parentObject()) {
        if (p != o) path[--end] = '/';
        end -= p->name().size();
        p->name().copy(path.data() + end, p->name().size());
    }
}

// The screen rectangle around a box's corners.
Rect ScreenRectOf(const CameraView& view, const Bounds& b) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                            i & 2 ? b.extents.y : -b.extents.y,
                                            i & 4 ? b.extents.z : -b.extents.z);
        Vector3 s = view.WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

const Material* MaterialOf(const Renderer& r) {
    const auto& materials = r.sharedMaterials();
    return materials.empty() ? nullptr : materials.front().get();
}

int32_t QueueOf(const Material* material) {
    return material ? material->renderQueue() : Shader::kGeometryQueue;
}

void DescribeInto(const Camera& c, RenderCameraInfo& info) {
    if (c.sceneObject())
        info.name = c.sceneObject()->name();
    else
        info.name.clear();
    info.depth = c.depth;
    info.orthographic = c.orthographic;
    info.orthographicSize = c.orthographicSize;
    info.fieldOfView = c.fieldOfView;
    const CameraView& view = c.view();
    info.pixelRect = view.pixelRect;
    info.cullingMask = c.cullingMask;
    info.clearFlags = c.clearFlags;
    info.backgroundColor = c.backgroundColor;
    if (c.targetTexture)
        info.targetTexture = c.targetTexture->name;
    else
        info.targetTexture.clear();
    info.target = c.targetTexture.get();
    info.worldToCamera = view.worldToCamera;
    info.projection = view.projection;
}

}  // namespace

struct FrameRenderer::DrawList {
    std::vector<Candidate> candidates;
    std::vector<SortKey> keys;
    // Never shrinks: the items' strings keep their buffers for the next frame.
    std::vector<RenderItem> items;
    size_t count = 0;
};

void FrameRenderer::Fill(RenderItem& item, const Renderer& r, const Bounds& world,
                         const CameraView& view) {
    Renderer::Drawn& kept = r.drawn_;
    const SceneObject* o = r.sceneObject();
    item.renderer = &r;
    if (kept.pathVersion != o->pathVersion()) {
        PathOf(o, kept.path);
        kept.pathVersion = o->pathVersion();
    }
    item.objectPath = kept.path;
    item.layer = o->layer();
    item.kind = r.KindName();
    const Mesh* mesh = r.DrawnMesh();
    if (mesh)
        item.meshName = mesh->name;
    else
        item.meshName.clear();
    item.vertexCount = r.DrawnVertexCount();
    item.triangleCount = r.DrawnTriangleCount();
    const Material* mat = MaterialOf(r);
    item.materialName.clear();
    item.shaderName.clear();
    item.mainTextureName.clear();
    if (mat) {
        static const std::string kMainTex = Material::kMainTex;
        item.materialName = mat->name;
        if (mat->shader()) item.shaderName = mat->shader()->name();
        auto texture = mat->textures().find(kMainTex);
        if (texture != mat->textures().end() && texture->second)
            item.mainTextureName = texture->second->name;
    }
    item.renderQueue = QueueOf(mat);
    if (kept.view != view.version || !SameBits(kept.world, world)) {
        kept.screenRect = ScreenRectOf(view, world);
        kept.view = view.version;
        kept.world = world;
    }
    item.screenRect = kept.screenRect;
    item.screenVertices.clear();
    if (mesh && gRenderer != nullptr && gRenderer->WantsVertexDetail()) {
        const Transform& t = o->transform();
        item.screenVertices.reserve(mesh->vertices().size());
        for (const Vector3& v : mesh->vertices())
            item.screenVertices.push_back(Vector2(view.WorldToScreenPoint(t.TransformPoint(v))));
    }
}

// Fills the list with what the camera draws, in draw order.
void FrameRenderer::CollectInto(const Camera& camera, DrawList& list) {
    list.candidates.clear();
    list.keys.clear();
    list.count = 0;
    const SceneObject* cameraObject = camera.sceneObject();
    if (!cameraObject) return;
    SceneGraph* scene = cameraObject->scene();
    const CameraView& view = camera.view();
    for (Renderer* r : Renderer::Registered()) {
        const SceneObject* o = r->sceneObject();
        if (!o || !r->isActiveAndEnabled() || o->scene() != scene) continue;
        if (!camera.DrawsLayer(o->layer())) continue;
        std::optional<Bounds> b = r->WorldBounds();
        if (!b || !view.Contains(*b)) continue;
        const int32_t queue = QueueOf(MaterialOf(*r));
        float depth = Vector3::Dot(b->center - view.eye, view.forward);
        if (queue > 2500) depth = -depth;
        const uint64_t place = list.candidates.size();
        list.keys.push_back(SortKey{uint64_t{Ordered(queue)} << 32 | Ordered(r->sortingOrder),
                                    uint64_t{Ordered(depth)} << 32 | place});
        list.candidates.push_back(Candidate{r, *b});
    }
    // Every key differs in its place, so the order is total and the same as a stable sort's.
    std::sort(list.keys.begin(), list.keys.end());
    list.count = list.keys.size();
    if (list.items.size() < list.count) list.items.resize(list.count);
    for (size_t i = 0; i < list.count; ++i) {
        const Candidate& c = list.candidates[list.keys[i].low & 0xffffffffu];
        Fill(list.items[i], *c.renderer, c.bounds, view);
    }
}

void FrameRenderer::SetRenderer(IRenderer* renderer) { gRenderer = renderer; }

IRenderer* FrameRenderer::renderer() { return gRenderer; }

RenderCameraInfo FrameRenderer::Describe(const Camera& c) {
    RenderCameraInfo info;
    DescribeInto(c, info);
    return info;
}

std::span<const RenderItem> FrameRenderer::Collect(const Camera& camera) {
    static DrawList list;
    CollectInto(camera, list);
    return std::span<const RenderItem>(list.items.data(), list.count);
}

void FrameRenderer::RenderCamera(Camera& camera) {
    // A target texture not made yet is made now; one that cannot be made draws nothing.
    if (camera.targetTexture && !camera.targetTexture->IsCreated() &&
        !camera.targetTexture->Create())
        return;
    Lease<DrawList> list;
    CollectInto(camera, *list);
    const std::span<const RenderItem> items(list->items.data(), list->count);
    for (const RenderItem& item : items) const_cast<Renderer*>(item.renderer)->seen_ = true;
    if (camera.targetTexture) camera.targetTexture->MarkDrawn();
    if (!gRenderer) return;
    Lease<FrameLists> lists;
    DescribeInto(camera, lists->info);
    gRenderer->BeginCamera(lists->info);
    for (const RenderItem& item : items) gRenderer->Draw(item);
    gRenderer->EndCamera();
}

void FrameRenderer::RenderFrame(SceneGraph* scene, int64_t frame) {
    if (gRenderer) gRenderer->BeginFrame(frame, Screen::width(), Screen::height());
    Lease<FrameLists> lists;
    std::vector<Camera*>& cameras = lists->cameras;
    cameras.clear();
    for (Camera* c : Camera::Registered()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!scene || (c->sceneObject() && c->sceneObject()->scene() == scene))
            cameras.push_back(c);
    }
    // Ascending depth, creation order among equals; an insertion sort is stable and the
    // cameras are few.
    for (size_t i = 1; i < cameras.size(); ++i) {
        Camera* c = cameras[i];
        size_t j = i;
        for (; j > 0 && c->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        cameras[j] = c;
    }
    for (Camera* c : cameras) RenderCamera(*c);
    if (gRenderer) gRenderer->EndFrame();

    // Settle visibility. No hook runs while the flags are settled; the reports after may
    // create or destroy renderers.
    std::vector<std::pair<SceneObject*, bool>>& changes = lists->changes;
    changes.clear();
    for (Renderer* r : Renderer::Registered()) {
        SceneObject* o = r->sceneObject();
        if (scene && (!o || o->scene() != scene)) continue;
        bool visible = r->seen_ && r->isActiveAndEnabled();
        r->seen_ = false;
        if (visible == r->visible_) continue;
        r->visible_ = visible;
        if (o) changes.emplace_back(o, visible);
    }
    for (auto& [object, visible] : changes) {
        if (!object->IsDestroyed()) object->NotifyVisibility(visible);
    }
}

}  // namespace town::platform
