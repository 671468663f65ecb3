// Renderer slots and the log of their changes.
#include "platform/engine/RendererTable.h"

#include <algorithm>

namespace town::platform {

RendererTable& RendererTable::Instance() {
    static RendererTable table;
    return table;
}

uint32_t RendererTable::Add(Renderer& renderer, bool logged) {
    RendererTable& t = Instance();
    // A freed slot keeps its loggedEpoch and loggedAt, so one reused while its removal still waits
    // to be read needs no second entry: readers look up what the slot holds when they read.
    uint32_t slot;
    if (t.free_.empty()) {
        slot = static_cast<uint32_t>(t.slots_.size());
        t.slots_.emplace_back();
    } else {
        slot = t.free_.back();
        t.free_.pop_back();
    }
    // Taken after the vector may have grown, since growth moves the slots.
    Slot& s = t.slots_[slot];
    s.renderer = &renderer;
    // Incremented first, so serials begin at 1 and 0 stays the mark of a free slot.
    s.serial = ++t.serials_;
    t.registered_.push_back(&renderer);
    if (!logged) t.unlogged_.push_back(slot);
    Log(slot);
    return slot;
}

// The slot must be in use, since erase needs the element that find looks for.
void RendererTable::Remove(uint32_t slot) {
    RendererTable& t = Instance();
    Slot& s = t.slots_[slot];
    t.registered_.erase(std::find(t.registered_.begin(), t.registered_.end(), s.renderer));
    std::erase(t.unlogged_, slot);
    s.renderer = nullptr;
    s.serial = 0;
    // Logged once more, so the lists that hold it let it go.
    Log(slot);
    t.free_.push_back(slot);
}

void RendererTable::Log(uint32_t slot) {
    RendererTable& t = Instance();
    Slot& s = t.slots_[slot];
    // An entry at or past readTo_ is still ahead of the furthest reader. With readTo_ at 5, a slot
    // logged at 3 goes in again, and a slower reader meets it twice.
    if (s.loggedEpoch == t.epoch_ && s.loggedAt >= t.readTo_) return;
    // Nothing cuts the log while no frame is drawn; past this the readers look at everything.
    if (t.log_.size() > 2 * t.slots_.size() + 1024) Cut();
    s.loggedEpoch = t.epoch_;
    s.loggedAt = t.log_.size();
    t.log_.push_back(slot);
}

bool RendererTable::Read(Cursor& cursor, std::span<const uint32_t>& slots) {
    RendererTable& t = Instance();
    // If epoch 4 was cut at 7, cursor {4, 7} becomes {5, 0}, while {4, 6} missed an entry and gets
    // false.
    if (cursor.epoch + 1 == t.epoch_ && cursor.position == t.cutAt_) cursor = Cursor{t.epoch_, 0};
    const bool whole = cursor.epoch == t.epoch_ && cursor.position <= t.log_.size();
    // The span points into the log itself, so use it up before the next Log or Cut.
    slots = whole ? std::span<const uint32_t>(t.log_).subspan(cursor.position)
                  : std::span<const uint32_t>();
    cursor = End();
    return whole;
}

RendererTable::Cursor RendererTable::End() {
    RendererTable& t = Instance();
    t.readTo_ = t.log_.size();
    return Cursor{t.epoch_, t.log_.size()};
}

void RendererTable::Cut() {
    RendererTable& t = Instance();
    t.cutAt_ = t.log_.size();
    t.log_.clear();
    t.readTo_ = 0;
    ++t.epoch_;
}

}  // namespace town::platform
