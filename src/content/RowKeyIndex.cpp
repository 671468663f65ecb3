#include "content/RowKeyIndex.h"

#include <functional>

namespace town {

uint64_t RowKeyIndex::Hash(std::string_view key) {
    // Mixed so that the low bits, which pick the slot, depend on every byte.
    uint64_t h = std::hash<std::string_view>{}(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

void RowKeyIndex::Grow(const MArray<std::string>& keys) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.row < 0) continue;
        size_t at = Hash(keys.objectAtIndex(slot.row)) & mask;
        while (slots_[at].row >= 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

bool RowKeyIndex::Insert(const MArray<std::string>& keys, std::string_view key, int32_t row) {
    // At most half full, so probes stay short.
    if (static_cast<size_t>(count_ + 1) * 2 > slots_.size()) Grow(keys);
    const size_t mask = slots_.size() - 1;
    uint64_t hash = Hash(key);
    auto tag = static_cast<uint32_t>(hash >> 32);
    size_t at = hash & mask;
    // One probe finds the key when present, else the free slot it goes to.
    for (; slots_[at].row >= 0; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.tag == tag && slot.row < keys.count() && keys.objectAtIndex(slot.row) == key) {
            return false;
        }
    }
    slots_[at] = Slot{tag, row};
    ++count_;
    return true;
}

int32_t RowKeyIndex::Find(const MArray<std::string>& keys, std::string_view key) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    uint64_t hash = Hash(key);
    auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.row < 0) return -1;
        if (slot.tag == tag && slot.row < keys.count() && keys.objectAtIndex(slot.row) == key) {
            return slot.row;
        }
    }
}

}  // namespace town
