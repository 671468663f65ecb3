// Camera passes, draw order and visibility.
#include "platform/engine/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

IRenderer* gRenderer = nullptr;

std::string PathOf(const SceneObject* o) {
    std::string path = o->name();
    for (const SceneObject* p = o->parentObject(); p != nullptr; p = p->parentObject())
        path = p->name() + "/" + path;
    return path;
}

// The screen rectangle around a box's corners.
Rect ScreenRectOf(const Camera& camera, const Bounds& b) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x,
                                            i & 2 ? b.extents.y : -b.extents.y,
                                            i & 4 ? b.extents.z : -b.extents.z);
        Vector3 s = camera.WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

struct Candidate {
    RenderItem item;
    float viewDepth;
    int32_t sortingOrder;
    size_t creation;
};

}  // namespace

void FrameRenderer::SetRenderer(IRenderer* renderer) { gRenderer = renderer; }

IRenderer* FrameRenderer::renderer() { return gRenderer; }

RenderCameraInfo FrameRenderer::Describe(const Camera& c) {
    RenderCameraInfo info;
    info.name = c.sceneObject() ? c.sceneObject()->name() : std::string();
    info.depth = c.depth;
    info.orthographic = c.orthographic;
    info.orthographicSize = c.orthographicSize;
    info.fieldOfView = c.fieldOfView;
    info.pixelRect = c.pixelRect();
    info.cullingMask = c.cullingMask;
    info.clearFlags = c.clearFlags;
    info.backgroundColor = c.backgroundColor;
    if (c.targetTexture) info.targetTexture = c.targetTexture->name;
    info.target = c.targetTexture.get();
    info.worldToCamera = c.worldToCameraMatrix();
    info.projection = c.projectionMatrix();
    return info;
}

std::vector<RenderItem> FrameRenderer::Collect(const Camera& camera) {
    std::vector<Candidate> candidates;
    const SceneObject* cameraObject = camera.sceneObject();
    if (!cameraObject) return {};
    SceneGraph* scene = cameraObject->scene();
    Vector3 eye = camera.transform()->position();
    Vector3 forward = camera.transform()->forward();
    const auto& all = Renderer::Registered();
    for (size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        const SceneObject* o = r->sceneObject();
        if (!o || !r->isActiveAndEnabled() || o->scene() != scene) continue;
        std::optional<Bounds> b = r->WorldBounds();
        if (!b || !camera.Sees(o->layer(), *b)) continue;
        Candidate c;
        RenderItem& item = c.item;
        item.renderer = r;
        item.objectPath = PathOf(o);
        item.layer = o->layer();
        item.kind = r->KindName();
        if (const Mesh* m = r->DrawnMesh()) item.meshName = m->name;
        item.vertexCount = r->DrawnVertexCount();
        item.triangleCount = r->DrawnTriangleCount();
        std::shared_ptr<Material> mat = r->sharedMaterial();
        if (mat) {
            item.materialName = mat->name;
            item.shaderName = mat->shaderName();
            if (auto tex = mat->mainTexture()) item.mainTextureName = tex->name;
            item.renderQueue = mat->renderQueue();
        } else {
            item.renderQueue = Shader::kGeometryQueue;
        }
        item.screenRect = ScreenRectOf(camera, *b);
        if (gRenderer != nullptr && gRenderer->WantsVertexDetail()) {
            if (const Mesh* m = r->DrawnMesh()) {
                const Transform& t = o->transform();
                item.screenVertices.reserve(m->vertices().size());
                for (const Vector3& v : m->vertices()) {
                    item.screenVertices.push_back(
                        Vector2(camera.WorldToScreenPoint(t.TransformPoint(v))));
                }
            }
        }
        c.viewDepth = Vector3::Dot(b->center - eye, forward);
        c.sortingOrder = r->sortingOrder;
        c.creation = i;
        candidates.push_back(std::move(c));
    }
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            if (a.item.renderQueue != b.item.renderQueue)
                return a.item.renderQueue < b.item.renderQueue;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            bool transparent = a.item.renderQueue > 2500;
            if (a.viewDepth != b.viewDepth)
                return transparent ? a.viewDepth > b.viewDepth : a.viewDepth < b.viewDepth;
            return a.creation < b.creation;
        });
    std::vector<RenderItem> items;
    items.reserve(candidates.size());
    for (Candidate& c : candidates) items.push_back(std::move(c.item));
    return items;
}

void FrameRenderer::RenderCamera(Camera& camera) {
    // A target texture not made yet is made now; one that cannot be made draws nothing.
    if (camera.targetTexture && !camera.targetTexture->IsCreated() &&
        !camera.targetTexture->Create())
        return;
    std::vector<RenderItem> items = Collect(camera);
    for (const RenderItem& item : items) const_cast<Renderer*>(item.renderer)->seen_ = true;
    if (camera.targetTexture) camera.targetTexture->MarkDrawn();
    if (!gRenderer) return;
    gRenderer->BeginCamera(Describe(camera));
    for (const RenderItem& item : items) gRenderer->Draw(item);
    gRenderer->EndCamera();
}

void FrameRenderer::RenderFrame(SceneGraph* scene, int64_t frame) {
    if (gRenderer) gRenderer->BeginFrame(frame, Screen::width(), Screen::height());
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras()) {
        if (!scene || (c->sceneObject() && c->sceneObject()->scene() == scene))
            cameras.push_back(c);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) RenderCamera(*c);
    if (gRenderer) gRenderer->EndFrame();

    // Settle visibility; a report may create or destroy renderers, so walk a copy.
    std::vector<Renderer*> all = Renderer::Registered();
    std::vector<std::pair<SceneObject*, bool>> changes;
    for (Renderer* r : all) {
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
