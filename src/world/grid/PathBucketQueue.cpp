/*
 * Sets up, empties and edits a priority queue whose linked lists share one entry pool and use
 * indexes as links. heads_, occupied_ and the bin counts must change together: Pop relies on a set
 * bit below valueLimit_ meaning a non-empty list.
 */
#include "world/grid/PathBucketQueue.h"

#include <algorithm>

namespace town {

namespace {

constexpr int32_t kBinsPerPage = 10;

}  // namespace

// Capping capacity_ at 65535 keeps the highest entry index at 65534, distinct from INVALID_ENTRY.
PathBucketQueue::PathBucketQueue(int32_t maxBins, int32_t binStep, int32_t maxValues)
    : maxBins_(std::max(maxBins, 0)),
      binStep_(std::max(binStep, 1)),
      maxValues_(maxValues),
      valueLimit_(static_cast<uint32_t>(
          std::min<int64_t>(int64_t{maxBins_} * binStep_, int64_t{MAX_SCORE} + 1))),
      capacity_(
          static_cast<uint32_t>(std::clamp(maxValues, 0, static_cast<int32_t>(INVALID_ENTRY)))),
      heads_(valueLimit_, INVALID_ENTRY),
      occupied_(valueLimit_ / 64 + 1, 0),
      entries_(capacity_) {
    // With maxBins 25 and binStep 10, two full pages give 20 bins while values 0 to 249 reach 25,
    // so bins are counted.
    pageBins_ = std::clamp(maxBins_ / kBinsPerPage, 0, MAX_PAGES) * kBinsPerPage;
    const int32_t reachableBins =
        static_cast<int32_t>((valueLimit_ + static_cast<uint32_t>(binStep_) - 1) / binStep_);
    countsBins_ = pageBins_ < reachableBins;
    if (countsBins_) binCounts_.assign(static_cast<size_t>(reachableBins), 0);
    Reset();
}

bool PathBucketQueue::SameShape(int32_t bins, int32_t step, int32_t values) const {
    return maxBins_ == std::max(bins, 0) && binStep_ == std::max(step, 1) && maxValues_ == values;
}

void PathBucketQueue::Reset() {
    // Only the values still queued have lists to drop.
    const uint32_t words = valueLimit_ / 64 + 1;
    for (uint32_t w = 0; w < words; ++w) {
        for (uint64_t bits = occupied_[w]; bits != 0; bits &= bits - 1) {
            const uint32_t value = w * 64 + static_cast<uint32_t>(std::countr_zero(bits));
            // The end bit at valueLimit_ has no list head, so it must not index heads_.
            if (value < valueLimit_) heads_[value] = INVALID_ENTRY;
        }
        occupied_[w] = 0;
    }
    occupied_[valueLimit_ / 64] |= uint64_t{1} << (valueLimit_ & 63);
    firstFree_ = INVALID_ENTRY;
    used_ = 0;
    minValue_ = static_cast<int32_t>(valueLimit_);
    roomBins_ = 0;
    usedBins_ = 0;
    std::fill(binCounts_.begin(), binCounts_.end(), uint16_t{0});
}

bool PathBucketQueue::EnterBin(int32_t value) {
    uint16_t& count = binCounts_[value / binStep_];
    if (count == 0) {
        // A new bin needs room, which grows by ten and is kept until Reset, even when LeaveBin
        // empties bins.
        if (usedBins_ == roomBins_) {
            if (roomBins_ >= pageBins_) return false;
            roomBins_ += kBinsPerPage;
        }
        ++usedBins_;
    }
    ++count;
    return true;
}

void PathBucketQueue::LeaveBin(int32_t value) {
    if (--binCounts_[value / binStep_] == 0) --usedBins_;
}

bool PathBucketQueue::Reinsert(uint16_t cellIndex, int32_t oldValue, int32_t newValue) {
    if (static_cast<uint32_t>(oldValue) >= valueLimit_) return false;
    // link points at whichever index leads to the entry, so unlinking the first or a later one
    // takes the same assignment.
    uint16_t* link = &heads_[oldValue];
    while (*link != INVALID_ENTRY && entries_[*link].cell != cellIndex) {
        link = &entries_[*link].next;
    }
    if (*link == INVALID_ENTRY) return false;
    const uint16_t e = *link;
    *link = entries_[e].next;
    if (heads_[oldValue] == INVALID_ENTRY) {
        occupied_[oldValue >> 6] &= ~(uint64_t{1} << (oldValue & 63));
    }
    // Freeing first lets Push find an entry even in a full pool, by reusing this one.
    Release(e, oldValue);
    return Push(cellIndex, newValue);
}

}  // namespace town
