// A camera's draw list kept from frame to frame: what it draws in draw order, each renderer
// looked at again only when something it is drawn from changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Rect.h"
#include "platform/engine/RenderItem.h"
#include "platform/engine/RendererTable.h"

namespace town::platform {

class Camera;
class Renderer;
class SceneGraph;
struct CameraView;

// The order is render queue, then sorting order, then back to front for queues above 2500 and
// front to back below, then creation order. An update reads the renderers logged since the last
// one (RendererTable) and re-sorts only the items that changed, merging them into the kept
// order; a changed view, culling mask or cut log has every renderer looked at again, and the
// kept order is sorted only when it no longer holds.
class DrawList {
  public:
    DrawList();
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Brings the list up to date with the camera's view, layers and scene.
    void Update(const Camera& camera);
    // In draw order; valid until the next update.
    std::span<const RenderItem> items() const { return items_; }
    // Screen-pixel vertices for every item (for a backend that asks for them), or none.
    void SetVertexDetail(bool wanted, const CameraView& view);
    // A number no other list has had, so lists drawn in one frame can be told from another's.
    uint64_t id() const { return id_; }
    // While set, a draw of the same camera (from inside a draw) must not update the list.
    bool busy = false;

    // Visibility counting (FrameRenderer): each renderer counts the drawn lists that hold it.
    // The renderers that joined or left since the list was last counted are counted now, and
    // given to `touched`.
    void CountChanges(std::vector<Renderer*>& touched);
    // As if not drawn: every renderer counted for this list is taken off again.
    void Uncount(std::vector<Renderer*>& touched);
    // After every count was set to zero: the members counted afresh when the list was drawn,
    // else nothing counted for it.
    void Recount(bool drawn);

  private:
    // The draw order as numbers compared in turn; the slot only finds the record.
    struct Key {
        uint64_t high;  // render queue, sorting order
        uint32_t depth;
        uint32_t slot;
        uint64_t serial;  // creation order
        bool operator<(const Key& b) const {
            if (high != b.high) return high < b.high;
            if (depth != b.depth) return depth < b.depth;
            return serial < b.serial;
        }
    };
    // What the list worked out for the renderer in a slot, and from what.
    struct Record {
        uint64_t serial = 0;
        uint64_t evaluated = 0;
        Key key{};
        Bounds world;
        uint64_t rectView = 0;
        Rect screenRect;
        int32_t queue = 0;
        bool member = false;
        // Counted as a member for visibility.
        bool counted = false;
        // In `uncounted_`.
        bool noted = false;
        // Its entry in the kept order goes in this update.
        bool leaving = false;
    };
    struct Inputs {
        const CameraView* view;
        const SceneGraph* scene;
        int32_t cullingMask;
    };

    // Works the slot's record out again; true when its place or item changed.
    bool Evaluate(uint32_t slot, const Camera& camera, const Inputs& inputs);
    void Rebuild(const Camera& camera, const Inputs& inputs);
    void Merge();
    RenderItem ItemOf(const Key& key) const;
    void Note(uint32_t slot, Record& record);

    uint64_t id_;
    RendererTable::Cursor cursor_;
    uint64_t view_ = 0;
    int32_t cullingMask_ = 0;
    const SceneGraph* scene_ = nullptr;
    bool made_ = false;
    uint64_t updates_ = 0;
    std::vector<Record> records_;
    std::vector<Key> order_;
    std::vector<RenderItem> items_;
    // Scratch kept for its room: the changed entries, and the merged order.
    std::vector<Key> incoming_;
    std::vector<uint32_t> leaving_;
    std::vector<Key> mergedOrder_;
    std::vector<RenderItem> mergedItems_;
    // Slots whose membership may differ from what was counted.
    std::vector<uint32_t> uncounted_;
    std::vector<std::vector<Vector2>> detail_;
    bool detailed_ = false;
};

}  // namespace town::platform
