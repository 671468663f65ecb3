// Every renderer by a small slot number, and the log of the slots whose drawing may have changed
// since the kept draw lists last read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace town::platform {

class Renderer;

// A renderer takes a slot when made and gives it back when destroyed; a slot is then used again,
// so a slot's serial (a number no renderer had before, growing with creation) tells its
// renderers apart. Whatever may change how a renderer is drawn (its pose, mesh box, material
// queue, layer, sorting order, being live, coming and going) logs its slot. Draw lists read the
// log from where they left off; it is cut at the end of each frame, and a list that had not read
// it all then (or is older than the last cut) looks at every renderer again. Main thread only.
class RendererTable {
  public:
    // Where a reader stopped: an epoch of the log and a place in it.
    struct Cursor {
        uint64_t epoch = 0;
        size_t position = 0;
    };

    // Renderers whose drawing is not logged (lines, skinned meshes: fields set freely) are
    // looked at on every update instead.
    static uint32_t Add(Renderer& renderer, bool logged);
    static void Remove(uint32_t slot);
    // Every renderer that exists, in creation order.
    static const std::vector<Renderer*>& Registered() { return Instance().registered_; }

    // The renderer in the slot now (null for a free slot) and its serial (0 when free).
    static Renderer* At(uint32_t slot) { return Instance().slots_[slot].renderer; }
    static uint64_t SerialAt(uint32_t slot) { return Instance().slots_[slot].serial; }
    static size_t SlotCount() { return Instance().slots_.size(); }
    static const std::vector<uint32_t>& Unlogged() { return Instance().unlogged_; }

    // The slot's drawing may have changed.
    static void Log(uint32_t slot);
    // The slots logged after the cursor (some maybe twice); false when the log was cut since
    // the cursor, so that anything may have changed. Then moves the cursor to the end.
    static bool Read(Cursor& cursor, std::span<const uint32_t>& slots);
    // A cursor at the end of the log.
    static Cursor End();
    // The frame is drawn: the log starts again. A cursor at the end of the old log still reads
    // as the start of the new one.
    static void Cut();

  private:
    struct Slot {
        Renderer* renderer = nullptr;
        uint64_t serial = 0;
        // Where the slot was last logged, so a slot already waiting is not logged again.
        uint64_t loggedEpoch = 0;
        size_t loggedAt = 0;
    };

    static RendererTable& Instance();

    std::vector<Renderer*> registered_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> unlogged_;
    uint64_t serials_ = 0;
    std::vector<uint32_t> log_;
    uint64_t epoch_ = 1;
    // The furthest any reader has read in this epoch: a slot logged before it is logged again.
    size_t readTo_ = 0;
    // The size of the log when it was last cut: a cursor there is at the start of this epoch.
    size_t cutAt_ = 0;
};

}  // namespace town::platform
