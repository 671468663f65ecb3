// Camera passes, draw order and visibility.
#include "platform/engine/FrameRenderer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RendererTable.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"

namespace town::platform {

namespace {

IRenderer* gRenderer = nullptr;

// Visibility from frame to frame. A renderer is visible when a camera drew it since the last
// frame. Drawing the same cameras every frame, that is "some list drawn this frame holds it",
// so each renderer counts the drawn lists that hold it and only the renderers that joined or
// left a list are looked at. Anything else (other cameras, a camera drawn on demand) marks
// every drawn renderer and looks at them all, and the counts are made again.
struct Visibility {
    // The lists the last frame drew (by id, sorted) and for which scene; whether the counts
    // were made from exactly those draws.
    std::vector<uint64_t> lists;
    const SceneGraph* scene = nullptr;
    bool counted = false;
    // A camera was drawn on its own since the last frame.
    bool onDemand = false;
    // Scratch kept for its room.
    std::vector<Camera*> cameras;
    std::vector<uint64_t> drawing;
    std::vector<DrawList*> drawn;
    std::vector<Renderer*> touched;
    std::vector<std::pair<SceneObject*, bool>> changes;
    RenderCameraInfo info;
};

Visibility& State() {
    static Visibility state;
    return state;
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

void FrameRenderer::Mark(const DrawList& list) {
    for (const RenderItem& item : list.items()) const_cast<Renderer*>(item.renderer)->seen_ = true;
}

void FrameRenderer::SetRenderer(IRenderer* renderer) { gRenderer = renderer; }

IRenderer* FrameRenderer::renderer() { return gRenderer; }

RenderCameraInfo FrameRenderer::Describe(const Camera& c) {
    RenderCameraInfo info;
    DescribeInto(c, info);
    return info;
}

DrawList& FrameRenderer::Updated(const Camera& camera) {
    if (!camera.drawList_) camera.drawList_ = std::make_unique<DrawList>();
    DrawList* list = camera.drawList_.get();
    if (list->busy) {
        static std::vector<std::unique_ptr<DrawList>> scratch;
        auto idle = std::find_if(scratch.begin(), scratch.end(),
                                 [](const std::unique_ptr<DrawList>& l) { return !l->busy; });
        if (idle == scratch.end()) idle = scratch.insert(idle, std::make_unique<DrawList>());
        list = idle->get();
    }
    list->Update(camera);
    list->SetVertexDetail(gRenderer != nullptr && gRenderer->WantsVertexDetail(), camera.view());
    return *list;
}

std::span<const RenderItem> FrameRenderer::Collect(const Camera& camera) {
    return Updated(camera).items();
}

bool FrameRenderer::Draw(Camera& camera, Seen seen) {
    // A target texture not made yet is made now; one that cannot be made draws nothing.
    if (camera.targetTexture && !camera.targetTexture->IsCreated() &&
        !camera.targetTexture->Create())
        return false;
    DrawList& list = Updated(camera);
    Visibility& state = State();
    if (&list != camera.drawList_.get()) {
        // A scratch list, drawn from inside a draw: marked as a draw on demand.
        Mark(list);
        state.onDemand = true;
    } else if (seen == Seen::Mark) {
        Mark(list);
    } else {
        list.CountChanges(state.touched);
    }
    if (camera.targetTexture) camera.targetTexture->MarkDrawn();
    if (gRenderer) {
        list.busy = true;
        // The kept info lends its room to this draw; a draw from inside it finds none and
        // uses its own.
        RenderCameraInfo info;
        std::swap(info, state.info);
        DescribeInto(camera, info);
        gRenderer->BeginCamera(info);
        for (const RenderItem& item : list.items()) gRenderer->Draw(item);
        gRenderer->EndCamera();
        std::swap(info, state.info);
        list.busy = false;
    }
    return true;
}

void FrameRenderer::RenderCamera(Camera& camera) {
    State().onDemand = true;
    Draw(camera, Seen::Mark);
}

void FrameRenderer::RenderFrame(SceneGraph* scene, int64_t frame) {
    if (gRenderer) gRenderer->BeginFrame(frame, Screen::width(), Screen::height());
    Visibility& state = State();
    std::vector<Camera*>& cameras = state.cameras;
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
    // Counting holds when the same lists as in the last frame are drawn, and nothing else.
    state.drawing.clear();
    for (Camera* c : cameras) state.drawing.push_back(c->drawList_ ? c->drawList_->id() : 0);
    std::sort(state.drawing.begin(), state.drawing.end());
    const bool count =
        state.counted && !state.onDemand && state.scene == scene && state.drawing == state.lists;
    state.touched.clear();
    state.drawn.clear();
    for (Camera* c : cameras) {
        if (Draw(*c, count ? Seen::Count : Seen::Mark)) {
            state.drawn.push_back(c->drawList_.get());
        } else if (count) {
            // Not drawn this frame: what it holds no longer counts.
            c->drawList_->Update(*c);
            c->drawList_->Uncount(state.touched);
        }
    }
    if (gRenderer) gRenderer->EndFrame();

    // Settle visibility. No hook runs while the flags are settled; the reports after may
    // create or destroy renderers.
    state.changes.clear();
    if (count && !state.onDemand) {
        SettleCounted(scene);
    } else {
        // A draw from inside a draw came after the counting began: mark everything drawn.
        if (count)
            for (DrawList* list : state.drawn) Mark(*list);
        SettleMarked(scene);
        for (Camera* c : cameras) {
            DrawList* list = c->drawList_.get();
            if (list)
                list->Recount(std::find(state.drawn.begin(), state.drawn.end(), list) !=
                              state.drawn.end());
        }
        state.counted = !state.onDemand;
    }
    state.lists.clear();
    for (Camera* c : cameras) state.lists.push_back(c->drawList_ ? c->drawList_->id() : 0);
    std::sort(state.lists.begin(), state.lists.end());
    state.scene = scene;
    state.onDemand = false;
    RendererTable::Cut();
    for (auto& [object, visible] : state.changes) {
        if (!object->IsDestroyed()) object->NotifyVisibility(visible);
    }
}

void FrameRenderer::SettleCounted(SceneGraph* scene) {
    // Only the renderers that joined or left a drawn list can have changed; reported in
    // creation order, as a walk over every renderer would.
    Visibility& state = State();
    std::vector<Renderer*>& touched = state.touched;
    auto serial = [](const Renderer* r) { return RendererTable::SerialAt(r->slot_); };
    std::sort(touched.begin(), touched.end(),
              [&](const Renderer* a, const Renderer* b) { return serial(a) < serial(b); });
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (Renderer* r : touched) {
        SceneObject* o = r->sceneObject();
        if (scene && (!o || o->scene() != scene)) continue;
        const bool visible = r->drawnBy_ > 0;
        if (visible == r->visible_) continue;
        r->visible_ = visible;
        if (!o) continue;
        o->NoteDrawnBelowChanged();
        state.changes.emplace_back(o, visible);
    }
}

void FrameRenderer::SettleMarked(SceneGraph* scene) {
    Visibility& state = State();
    for (Renderer* r : Renderer::Registered()) {
        r->drawnBy_ = 0;
        SceneObject* o = r->sceneObject();
        if (scene && (!o || o->scene() != scene)) continue;
        bool visible = r->seen_ && r->isActiveAndEnabled();
        r->seen_ = false;
        if (visible == r->visible_) continue;
        r->visible_ = visible;
        if (!o) continue;
        o->NoteDrawnBelowChanged();
        state.changes.emplace_back(o, visible);
    }
}

}  // namespace town::platform
