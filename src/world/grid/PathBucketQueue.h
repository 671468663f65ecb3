// The route search's open list: cells by priority, lowest first, the last pushed first among
// equals.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace town {

// One list head per priority value and a bit per value that has a list, so the lowest
// priority is found a word of 64 values at a time. Entries come from a fixed pool. The search
// calls Push and Pop for every cell it opens and expands, so both are inline.
//
// The limits are those of the paged bucket queue this replaced, so a search fails exactly
// where it did: a priority outside 0 .. min(maxBins x binStep, 32768) - 1, no free entry, or
// a new bin (binStep values) beyond the room of its pages (10 bins a page, at most
// maxBins / 10 and MAX_PAGES pages) is refused. Only a queue whose pages cannot hold every bin
// counts its bins; for the others that refusal cannot happen.
class PathBucketQueue {
  public:
    static constexpr uint16_t INVALID_ENTRY = 65535;
    static constexpr int32_t MAX_PAGES = 254;
    static constexpr int32_t MAX_SCORE = 32767;

    // maxValues is capped at 65535 entries.
    PathBucketQueue(int32_t maxBins, int32_t binStep, int32_t maxValues);

    bool Push(uint16_t cellIndex, int32_t value) {
        if (static_cast<uint32_t>(value) >= valueLimit_) return false;
        if (firstFree_ == INVALID_ENTRY && used_ >= capacity_) return false;
        if (countsBins_ && !EnterBin(value)) return false;
        uint32_t e;
        if (firstFree_ != INVALID_ENTRY) {
            e = firstFree_;
            firstFree_ = entries_[e].next;
        } else {
            e = used_++;
        }
        const uint32_t word = static_cast<uint32_t>(value) >> 6;
        entries_[e] = Entry{cellIndex, heads_[value]};
        heads_[value] = static_cast<uint16_t>(e);
        occupied_[word] |= uint64_t{1} << (value & 63);
        if (value < minValue_) minValue_ = value;
        return true;
    }

    // The cell of the lowest priority; INVALID_ENTRY when the queue is empty.
    uint16_t Pop() {
        // No value below minValue_ is occupied, and the bit past the last value always is.
        uint32_t word = static_cast<uint32_t>(minValue_) >> 6;
        uint64_t bits = occupied_[word];
        while (bits == 0) bits = occupied_[++word];
        const int32_t value = static_cast<int32_t>(word * 64 + std::countr_zero(bits));
        minValue_ = value;
        if (static_cast<uint32_t>(value) >= valueLimit_) return INVALID_ENTRY;
        const uint16_t e = heads_[value];
        const Entry entry = entries_[e];
        heads_[value] = entry.next;
        if (entry.next == INVALID_ENTRY) occupied_[word] = bits & (bits - 1);
        Release(e, value);
        return entry.cell;
    }

    // Moves a queued cell from oldValue to newValue; false when it is not queued there or the
    // Push fails (the cell is then no longer queued).
    bool Reinsert(uint16_t cellIndex, int32_t oldValue, int32_t newValue);
    // Empty again, as made.
    void Reset();
    bool SameShape(int32_t maxBins, int32_t binStep, int32_t maxValues) const;

  private:
    struct Entry {
        uint16_t cell = INVALID_ENTRY;
        uint16_t next = INVALID_ENTRY;
    };

    void Release(uint32_t e, int32_t value) {
        entries_[e].next = static_cast<uint16_t>(firstFree_);
        firstFree_ = e;
        if (countsBins_) LeaveBin(value);
    }
    // A value's bin gains an entry; false when it needs a page that cannot be added.
    bool EnterBin(int32_t value);
    void LeaveBin(int32_t value);

    int32_t maxBins_;
    int32_t binStep_;
    int32_t maxValues_;
    // One past the highest priority taken.
    uint32_t valueLimit_;
    uint32_t capacity_;
    // The free entries, then those never used (from used_ on).
    uint32_t firstFree_ = INVALID_ENTRY;
    uint32_t used_ = 0;
    int32_t minValue_ = 0;
    std::vector<uint16_t> heads_;
    // A bit per value, and one past the last that stays set to end the scan of Pop.
    std::vector<uint64_t> occupied_;
    std::vector<Entry> entries_;

    bool countsBins_ = false;
    int32_t pageBins_ = 0;
    int32_t roomBins_ = 0;
    int32_t usedBins_ = 0;
    std::vector<uint16_t> binCounts_;
};

}  // namespace town
