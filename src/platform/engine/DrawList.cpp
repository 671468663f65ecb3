// The kept draw list: evaluating renderers, merging changed items, counting for visibility.
#include "platform/engine/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SameBits.h"
#include "platform/engine/SceneObject.h"

namespace town::platform {

namespace {

// Incremented before use, so the first list gets id 1 and 0 is never handed out.
uint64_t gLists = 0;

// Flipping the sign bit makes unsigned comparison follow signed order: -1 becomes 0x7fffffff, just
// below 0 at 0x80000000.
uint32_t Ordered(int32_t v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

// Unsigned numbers in the order of the floats; 0 and -0 are the same depth.
uint32_t Ordered(float v) {
    // -0 compares equal to 0, so this replaces it with +0 and both give the same bits.
    if (v == 0.0f) v = 0.0f;
    uint32_t bits = std::bit_cast<uint32_t>(v);
    // A larger negative magnitude has larger bits, so negatives are inverted; positives get the
    // top bit to sort above them. For example -1 (0xbf800000) becomes 0x407fffff and 1
    // (0x3f800000) becomes 0xbf800000.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

// Only the first material decides the queue; an empty list or a null first entry gives null, which
// QueueOf treats as the geometry queue.
const Material* MaterialOf(const Renderer& r) {
    const auto& materials = r.sharedMaterials();
    return materials.empty() ? nullptr : materials.front().get();
}

int32_t QueueOf(const Material* material) {
    return material ? material->renderQueue() : Shader::kGeometryQueue;
}

// The screen rectangle around a box's corners.
Rect ScreenRectOf(const CameraView& view, const Bounds& b) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the side on each axis: i = 5 (binary 101) is +x, -y, +z.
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

}  // namespace

DrawList::DrawList() : id_(++gLists) {}

// Lists the slot for the next CountChanges when its membership differs from what was counted. The
// noted flag keeps a slot from being listed twice, however often it changes in between.
void DrawList::Note(uint32_t slot, Record& record) {
    if (record.noted || record.member == record.counted) return;
    record.noted = true;
    uncounted_.push_back(slot);
}

// Compares the slot's renderer now with its record and marks the difference: an old entry to drop
// sets leaving, a new or moved one goes to incoming_. A moved renderer does both. Merge or Rebuild
// must then apply these marks and clear leaving.
bool DrawList::Evaluate(uint32_t slot, const Camera& camera, const Inputs& in) {
    if (slot >= records_.size()) records_.resize(slot + 1);
    Record& rec = records_[slot];
    // A slot can come up twice in one update, as in the two passes of Rebuild; the second look
    // must not queue its key again.
    if (rec.evaluated == updates_) return false;
    rec.evaluated = updates_;
    const Renderer* r = RendererTable::At(slot);
    const uint64_t serial = RendererTable::SerialAt(slot);
    bool changed = false;
    if (rec.serial != serial) {
        // Another renderer (or none) in the slot: the old one's entry goes, and it is no
        // longer counted anywhere.
        if (rec.member) {
            rec.leaving = true;
            changed = true;
        }
        rec.serial = serial;
        rec.member = false;
        // The count was kept in the old renderer itself, so nothing is subtracted from the new
        // one.
        rec.counted = false;
        rec.rectView = 0;
    }
    bool member = false;
    Bounds world;
    if (r) {
        const SceneObject* o = r->sceneObject();
        if (o && r->isActiveAndEnabled() && o->scene() == in.scene &&
            camera.DrawsLayer(o->layer())) {
            if (std::optional<Bounds> b = r->WorldBounds(); b && in.view->Contains(*b)) {
                member = true;
                world = *b;
            }
        }
    }
    if (!member) {
        if (rec.member) {
            rec.leaving = true;
            rec.member = false;
            changed = true;
        }
        Note(slot, rec);
        return changed;
    }
    const CameraView& view = *in.view;
    const int32_t queue = QueueOf(MaterialOf(*r));
    float depth = Vector3::Dot(world.center - view.eye, view.forward);
    // Negated, so the farther item has the smaller key and is drawn first: depths 10 and 3 become
    // -10 and -3. Queue 2500 itself still goes front to back.
    if (queue > 2500) depth = -depth;
    // The queue fills the upper 32 bits, so sorting order matters only between items of the same
    // queue.
    const Key key{uint64_t{Ordered(queue)} << 32 | Ordered(r->sortingOrder()), Ordered(depth), slot,
                  serial};
    // The screen rectangle depends only on the view and the world box, so it is worked out again
    // only when one of them changed.
    const bool sameBox = rec.rectView == view.version && SameBits(rec.world, world);
    if (rec.member && sameBox && rec.queue == queue && rec.key.high == key.high &&
        rec.key.depth == key.depth)
        return changed;
    if (!sameBox) {
        rec.screenRect = ScreenRectOf(view, world);
        rec.world = world;
        rec.rectView = view.version;
    }
    // The entry in order_ still has the old key, so it is dropped and the renderer enters again
    // under the new one.
    if (rec.member) rec.leaving = true;
    rec.member = true;
    rec.key = key;
    rec.queue = queue;
    incoming_.push_back(key);
    Note(slot, rec);
    return true;
}

RenderItem DrawList::ItemOf(const Key& key) const {
    const Record& rec = records_[key.slot];
    RenderItem item;
    item.renderer = RendererTable::At(key.slot);
    item.renderQueue = rec.queue;
    item.screenRect = rec.screenRect;
    return item;
}

void DrawList::Update(const Camera& camera) {
    // Advanced before any Evaluate, so a fresh record, stamped 0, never looks already evaluated.
    ++updates_;
    const CameraView& view = camera.view();
    const SceneObject* cameraObject = camera.sceneObject();
    const Inputs in{&view, cameraObject ? cameraObject->scene() : nullptr, camera.cullingMask};
    std::span<const uint32_t> logged;
    // Read on each update, even one that rebuilds for another reason.
    const bool whole = RendererTable::Read(cursor_, logged);
    if (!made_ || !whole || view.version != view_ || in.cullingMask != cullingMask_ ||
        in.scene != scene_) {
        Rebuild(camera, in);
        return;
    }
    incoming_.clear();
    leaving_.clear();
    auto look = [&](uint32_t slot) {
        // A renderer that only joined is in incoming_ alone; leaving_ holds the slots whose flag
        // Merge has to clear.
        if (Evaluate(slot, camera, in) && records_[slot].leaving) leaving_.push_back(slot);
    };
    for (uint32_t slot : logged) look(slot);
    for (uint32_t slot : RendererTable::Unlogged()) look(slot);
    if (!incoming_.empty() || !leaving_.empty()) Merge();
}

// Sorts only the changed keys, then walks them and the kept order together in one pass. With A, B,
// C kept and B now behind C, the old B is skipped and the result is A, C, B.
void DrawList::Merge() {
    std::sort(incoming_.begin(), incoming_.end());
    mergedOrder_.clear();
    mergedItems_.clear();
    size_t next = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        const Key& kept = order_[i];
        if (records_[kept.slot].leaving) continue;
        for (; next < incoming_.size() && incoming_[next] < kept; ++next) {
            mergedOrder_.push_back(incoming_[next]);
            mergedItems_.push_back(ItemOf(incoming_[next]));
        }
        mergedOrder_.push_back(kept);
        // order_ and items_ run in parallel, so an unchanged item is copied by its index and not
        // built again.
        mergedItems_.push_back(items_[i]);
    }
    for (; next < incoming_.size(); ++next) {
        mergedOrder_.push_back(incoming_[next]);
        mergedItems_.push_back(ItemOf(incoming_[next]));
    }
    order_.swap(mergedOrder_);
    items_.swap(mergedItems_);
    // Cleared only after the walk, which reads the flags to skip old entries.
    for (uint32_t slot : leaving_) records_[slot].leaving = false;
}

void DrawList::Rebuild(const Camera& camera, const Inputs& in) {
    made_ = true;
    view_ = in.view->version;
    cullingMask_ = in.cullingMask;
    scene_ = in.scene;
    if (records_.size() < RendererTable::SlotCount()) records_.resize(RendererTable::SlotCount());
    // The kept order first: when nothing moved past another it still holds, and no sort runs.
    incoming_.clear();
    for (const Key& kept : order_) Evaluate(kept.slot, camera, in);
    // Picks up the slots that were not in the kept order; the ones already looked at return at
    // once.
    for (uint32_t slot = 0; slot < records_.size(); ++slot) Evaluate(slot, camera, in);
    mergedOrder_.clear();
    for (const Key& kept : order_) {
        const Record& rec = records_[kept.slot];
        // Takes only the entries that did not change. Those that moved are in incoming_, so no
        // renderer ends up in the order twice.
        if (rec.member && !rec.leaving && rec.serial == kept.serial)
            mergedOrder_.push_back(rec.key);
    }
    mergedOrder_.insert(mergedOrder_.end(), incoming_.begin(), incoming_.end());
    // leaving_ is not filled on this path, so the flags are cleared on all records.
    for (Record& rec : records_) rec.leaving = false;
    if (!std::is_sorted(mergedOrder_.begin(), mergedOrder_.end()))
        std::sort(mergedOrder_.begin(), mergedOrder_.end());
    order_.swap(mergedOrder_);
    items_.clear();
    for (const Key& key : order_) items_.push_back(ItemOf(key));
    // The items were all built anew by ItemOf, which sets no screen vertices.
    detailed_ = false;
}

void DrawList::SetVertexDetail(bool wanted, const CameraView& view) {
    if (!wanted) {
        if (detailed_) {
            for (RenderItem& item : items_) item.screenVertices = {};
            detailed_ = false;
        }
        return;
    }
    // Grows but never shrinks, and the inner vectors are cleared rather than freed, so their room
    // is reused. An item without a mesh gets an empty list.
    if (detail_.size() < items_.size()) detail_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        RenderItem& item = items_[i];
        std::vector<Vector2>& points = detail_[i];
        points.clear();
        const Mesh* mesh = item.renderer->DrawnMesh();
        if (mesh) {
            const Transform& t = item.renderer->sceneObject()->transform();
            points.reserve(mesh->vertices().size());
            for (const Vector3& v : mesh->vertices())
                points.push_back(Vector2(view.WorldToScreenPoint(t.TransformPoint(v))));
        }
        item.screenVertices = points;
    }
    detailed_ = true;
}

void DrawList::CountChanges(std::vector<Renderer*>& touched) {
    for (uint32_t slot : uncounted_) {
        Record& rec = records_[slot];
        rec.noted = false;
        // A renderer that left and came back since the last count needs no change and is not
        // reported.
        if (rec.member == rec.counted) continue;
        rec.counted = rec.member;
        Renderer* r = RendererTable::At(slot);
        // drawnBy_ is shared by all lists: a renderer held by two drawn lists stands at 2, and
        // leaving one of them brings it to 1.
        r->drawnBy_ += rec.member ? 1 : -1;
        touched.push_back(r);
    }
    uncounted_.clear();
}

void DrawList::Uncount(std::vector<Renderer*>& touched) {
    for (uint32_t slot = 0; slot < records_.size(); ++slot) {
        Record& rec = records_[slot];
        if (!rec.counted) continue;
        rec.counted = false;
        Renderer* r = RendererTable::At(slot);
        --r->drawnBy_;
        touched.push_back(r);
        // Current members are listed again, so the next CountChanges counts them if the list is
        // drawn once more.
        Note(slot, rec);
    }
}

void DrawList::Recount(bool drawn) {
    uncounted_.clear();
    for (uint32_t slot = 0; slot < records_.size(); ++slot) {
        Record& rec = records_[slot];
        rec.counted = drawn && rec.member;
        // Reset before Note, which would otherwise skip the slot although uncounted_ was just
        // emptied. When the list is not drawn, its members are listed here for a later count.
        rec.noted = false;
        Note(slot, rec);
    }
    if (!drawn) return;
    for (const RenderItem& item : items_) ++const_cast<Renderer*>(item.renderer)->drawnBy_;
}

}  // namespace town::platform
