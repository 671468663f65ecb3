// A compact key -> row hash index of one sheet: open addressing over hashes and row numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mtools/MArray.h"

namespace town {

// The keys themselves stay in the sheet's key array; the index holds only each key's hash and
// row, so a lookup usually touches one slot and one key.
class RowKeyIndex {
  public:
    // Files key as row `row` of keys, unless the key is present: false then (the first row with
    // a key wins). keys must hold every filed key at its row.
    bool Insert(const MArray<std::string>& keys, std::string_view key, int32_t row);
    // The row of key, or -1.
    int32_t Find(const MArray<std::string>& keys, std::string_view key) const;
    int32_t Count() const { return count_; }

  private:
    struct Slot {
        uint32_t tag = 0;  // low hash bits; the row tells whether the slot is used
        int32_t row = -1;
    };

    static uint64_t Hash(std::string_view key);
    void Grow(const MArray<std::string>& keys);

    std::vector<Slot> slots_;
    int32_t count_ = 0;
};

}  // namespace town
