/*
 * Entries lie in one array in insertion order, either in room allocated with the handle or in a
 * heap block made by Grow. Lookups go through IndexOf, which walks up to sixteen entries and above
 * that probes a hash table of positions. Set and Add look a key up before Append, while copies
 * append unchecked because the source's keys are already distinct. The index stores positions, not
 * addresses, so growing keeps it valid but removal must rebuild it. FinishAppends settles repeated
 * keys after entries were placed without lookups.
 */
#include "foundation/Dictionary.h"

#include <algorithm>
#include <bit>
#include <new>

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/ParseArena.h"

namespace town {
namespace {

// The room a dictionary takes at its first insertion: most hold a handful of keys.
constexpr size_t kFirstCapacity = 4;

// Copying the bytes allows a read at any alignment, which a cast pointer would not.
uint64_t Load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

uint64_t Load4(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The full 64 x 64-bit product folded; __extension__ keeps the pedantic build quiet about the
// compiler's 128-bit type.
uint64_t Mix(uint64_t a, uint64_t b) {
    __extension__ using Wide = unsigned __int128;
    const Wide r = static_cast<Wide>(a) * b;
    return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
}

}  // namespace

DictPtr Dictionary::Create(size_t capacity) {
    if (capacity == 0) return Create();
    void* room = nullptr;
    // The allocator runs before the constructor, so the room is known when it is needed.
    return std::allocate_shared<Dictionary>(
        ArenaAllocator<Dictionary>(BlockRequest{nullptr, capacity * sizeof(Entry), &room}),
        Room{&room, capacity});
}

DictPtr Dictionary::CreateIn(ParseArena& arena, size_t capacity) {
    // No entry room is requested here, so the first append grows into a heap block the dictionary
    // owns.
    if (capacity == 0)
        return std::allocate_shared<Dictionary>(
            ArenaAllocator<Dictionary>(BlockRequest{&arena, 0, nullptr}));
    void* room = nullptr;
    return std::allocate_shared<Dictionary>(
        ArenaAllocator<Dictionary>(BlockRequest{&arena, capacity * sizeof(Entry), &room}),
        Room{&room, capacity});
}

Dictionary::Dictionary(const Dictionary& other) {
    Reserve(other.count_);
    for (const Entry& entry : other) AppendCopy(entry);
}

Dictionary::Dictionary(Dictionary&& other) noexcept { TakeFrom(other); }

Dictionary& Dictionary::operator=(const Dictionary& other) {
    if (this != &other) {
        // The copy is completed before anything is cleared, so a failed allocation leaves this
        // dictionary as it was.
        Dictionary copy(other);
        Clear();
        TakeFrom(copy);
    }
    return *this;
}

Dictionary& Dictionary::operator=(Dictionary&& other) noexcept {
    if (this != &other) {
        Clear();
        TakeFrom(other);
    }
    return *this;
}

Dictionary::~Dictionary() {
    DestroyEntries();
    // Room that came with the handle is released with the handle's own block; only a block from
    // Grow may be deleted here.
    if (ownsEntries_) ::operator delete(entries_);
}

void Dictionary::TakeFrom(Dictionary& other) noexcept {
    // A heap block can change hands whole. The entries keep their positions, so other's index
    // stays right and moves along with them.
    if (other.ownsEntries_) {
        if (ownsEntries_) ::operator delete(entries_);
        entries_ = std::exchange(other.entries_, nullptr);
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        ownsEntries_ = std::exchange(other.ownsEntries_, false);
        index_ = std::move(other.index_);
        indexMask_ = std::exchange(other.indexMask_, 0);
        return;
    }
    // Entries in room that belongs to other's handle are moved one by one. Strings and values
    // move without throwing; only growing here could, and a failed allocation ends the program
    // as it would in any noexcept move.
    Reserve(other.count_);
    for (uint32_t i = 0; i < other.count_; ++i)
        new (entries_ + i) Entry(std::move(other.entries_[i]));
    count_ = other.count_;
    // The moved-from entries still need destroying; other keeps its room and can be filled again.
    other.Clear();
    RebuildIndex();
}

void Dictionary::DestroyEntries() noexcept {
    for (uint32_t i = 0; i < count_; ++i) {
        Entry& entry = entries_[i];
        // Most entries are a short key and a scalar, whose destructors would free nothing.
        if (!Value::IsLocalText(entry.first) || !entry.second.HoldsNothingToFree()) entry.~Entry();
    }
    count_ = 0;
}

// The entry room and its capacity stay for reuse, but the index must go, as its positions would
// name destroyed entries.
void Dictionary::Clear() {
    DestroyEntries();
    index_.reset();
    indexMask_ = 0;
}

uint32_t Dictionary::HashKey(std::string_view key) noexcept {
    // Keys are mostly short words: two overlapping words of the key mixed by one wide multiply,
    // rather than a general byte-stream hash.
    constexpr uint64_t kA = 0xA0761D6478BD642Full;
    const char* p = key.data();
    const size_t n = key.size();
    // The length goes into the seed because short keys can sample alike: "a" and "aa" give the
    // same a below, yet start from different seeds.
    uint64_t seed = 0x9E3779B97F4A7C15ull ^ n;
    uint64_t a = 0;
    uint64_t b = 0;
    // With 40 bytes the loop mixes the blocks at 0 and 16, then the final words cover bytes 24 to
    // 39.
    if (n > 16) {
        // Whole 16-byte blocks, then the last 16 bytes (which may overlap the last block).
        for (const char* end = p + n - 16; p < end; p += 16)
            seed = Mix(Load8(p) ^ kA, Load8(p + 8) ^ seed);
        a = Load8(key.data() + n - 16);
        b = Load8(key.data() + n - 8);
    } else if (n >= 8) {
        // Two words cover 8 to 16 bytes, overlapping when there are fewer than 16: for 10 bytes
        // they are 0 to 7 and 2 to 9.
        a = Load8(p);
        b = Load8(p + n - 8);
    } else if (n >= 4) {
        a = Load4(p);
        b = Load4(p + n - 4);
    } else if (n > 0) {
        // First, middle and last byte cover keys of one to three bytes: length 3 reads 0, 1, 2 and
        // length 2 reads 0, 1, 1.
        a = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
            (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
            static_cast<unsigned char>(p[n - 1]);
    }
    return static_cast<uint32_t>(Mix(a ^ kA, b ^ seed));
}

uint32_t Dictionary::IndexOf(std::string_view key) const {
    if (!index_) {
        // Most keys are short words, many of one length: the first byte tells most apart.
        const size_t size = key.size();
        for (uint32_t i = 0; i < count_; ++i) {
            const std::string& held = entries_[i].first;
            // The size test comes before key[0] is read, since an empty view has no first byte;
            // two empty keys match on size alone.
            if (held.size() == size &&
                (size == 0 ||
                 (held[0] == key[0] && std::memcmp(held.data(), key.data(), size) == 0)))
                return i;
        }
        return kAbsent;
    }
    const uint32_t hash = HashKey(key);
    // Linear probing from the hash's home slot. It ends because at least half the slots are kept
    // free, so a zero slot is always reached.
    for (uint32_t slot = hash & indexMask_;; slot = (slot + 1) & indexMask_) {
        const uint64_t held = index_[slot];
        if (held == 0) return kAbsent;
        // The stored hash spares most text comparisons, but different keys can share one, so the
        // key itself decides.
        if (static_cast<uint32_t>(held >> 32) != hash) continue;
        const uint32_t entry = static_cast<uint32_t>(held) - 1;
        if (entries_[entry].first == key) return entry;
    }
}

void Dictionary::IndexEntry(uint32_t entry, uint32_t hash) {
    uint32_t slot = hash & indexMask_;
    while (index_[slot] != 0) slot = (slot + 1) & indexMask_;
    // The position is stored plus one, otherwise entry 0 with hash 0 would look like a free slot.
    index_[slot] = (uint64_t{hash} << 32) | (entry + 1);
}

void Dictionary::RebuildIndex() {
    if (count_ <= kWalkedCount) {
        index_.reset();
        indexMask_ = 0;
        return;
    }
    // At most half the slots taken, so probes stay short; a table of the right size is reused.
    const size_t slots = std::bit_ceil(size_t{count_} * 2);
    if (index_ && slots == size_t{indexMask_} + 1) {
        std::fill_n(index_.get(), slots, 0);
    } else {
        index_ = std::make_unique<uint64_t[]>(slots);
        indexMask_ = static_cast<uint32_t>(slots - 1);
    }
    for (uint32_t i = 0; i < count_; ++i) IndexEntry(i, HashKey(entries_[i].first));
}

void Dictionary::Reserve(size_t count) {
    if (count > capacity_) Grow(count);
}

void Dictionary::Grow(size_t capacity) {
    // This limit keeps each position below kAbsent and lets position plus one fit the low 32 bits
    // of a slot.
    if (capacity > UINT32_MAX - 1) throw std::bad_alloc();
    auto* fresh = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
    // Entries keep their positions, so the index needs no change, but pointers, references and
    // iterators into the old room become invalid.
    for (uint32_t i = 0; i < count_; ++i) {
        new (fresh + i) Entry(std::move(entries_[i]));
        entries_[i].~Entry();
    }
    if (ownsEntries_) ::operator delete(entries_);
    entries_ = fresh;
    capacity_ = static_cast<uint32_t>(capacity);
    ownsEntries_ = true;
}

// The new entry must already be constructed at entries_[count_], since counting it makes it
// visible to lookups and to the destructor.
void Dictionary::AfterAppend() {
    ++count_;
    if (index_) {
        // With 64 slots the 33rd entry triggers this, as 66 exceeds 64, and the table becomes 128
        // slots.
        if (size_t{count_} * 2 > size_t{indexMask_} + 1)
            RebuildIndex();
        else
            IndexEntry(count_ - 1, HashKey(entries_[count_ - 1].first));
    } else if (count_ > kWalkedCount) {
        RebuildIndex();
    }
}

void Dictionary::Append(std::string_view key, Value&& value) {
    // Doubling keeps appends cheap on average: from no room the capacity goes 4, 8, 16, 32.
    if (count_ == capacity_) Grow(std::max<size_t>(kFirstCapacity, size_t{capacity_} * 2));
    new (entries_ + count_) Entry(std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::move(value)));
    AfterAppend();
}

void Dictionary::AppendCopy(const Entry& entry) {
    if (count_ == capacity_) Grow(std::max<size_t>(kFirstCapacity, size_t{capacity_} * 2));
    new (entries_ + count_) Entry(entry);
    AfterAppend();
}

void Dictionary::FinishAppends() {
    bool repeated = false;
    if (count_ <= kWalkedCount) {
        // At most 120 pairs are compared for sixteen entries, so no table is needed.
        for (uint32_t i = 1; i < count_ && !repeated; ++i)
            for (uint32_t j = 0; j < i && !repeated; ++j)
                repeated = entries_[j].first == entries_[i].first;
    } else {
        const size_t slots = std::bit_ceil(size_t{count_} * 2);
        index_ = std::make_unique<uint64_t[]>(slots);
        indexMask_ = static_cast<uint32_t>(slots - 1);
        // One pass both fills the table and finds repeats: a key's probe meets an equal earlier
        // key before it meets a free slot.
        for (uint32_t i = 0; i < count_ && !repeated; ++i) {
            const uint32_t hash = HashKey(entries_[i].first);
            uint32_t slot = hash & indexMask_;
            for (; index_[slot] != 0; slot = (slot + 1) & indexMask_) {
                const uint64_t held = index_[slot];
                if (static_cast<uint32_t>(held >> 32) == hash &&
                    entries_[static_cast<uint32_t>(held) - 1].first == entries_[i].first) {
                    repeated = true;
                    break;
                }
            }
            // After a repeat this overwrites the earlier key's slot, which does no harm because
            // Clear below drops the whole index.
            index_[slot] = (uint64_t{hash} << 32) | (i + 1);
        }
    }
    if (!repeated) return;
    // Rare: set them again in text order, so a repeated key keeps its first place and takes the
    // last value.
    std::vector<Entry> appended;
    appended.reserve(count_);
    // The entries are moved out first because Clear destroys what is in the room. Keys a, b, a
    // with values 1, 2, 3 end as a = 3, b = 2.
    for (uint32_t i = 0; i < count_; ++i) appended.push_back(std::move(entries_[i]));
    Clear();
    for (Entry& entry : appended) Set(entry.first, std::move(entry.second));
}

const Value& Dictionary::Get(std::string_view key) const {
    const uint32_t at = IndexOf(key);
    if (at == kAbsent)
        throw KeyNotFoundException("The given key '" + std::string(key) +
                                   "' was not present in the dictionary.");
    return entries_[at].second;
}

const Value* Dictionary::Find(std::string_view key) const {
    const uint32_t at = IndexOf(key);
    return at == kAbsent ? nullptr : &entries_[at].second;
}

Value* Dictionary::Find(std::string_view key) {
    const uint32_t at = IndexOf(key);
    return at == kAbsent ? nullptr : &entries_[at].second;
}

bool Dictionary::TryGetValue(std::string_view key, Value& value) const {
    const uint32_t at = IndexOf(key);
    if (at == kAbsent) {
        // An absent key overwrites the caller's value too, so no earlier content survives a failed
        // lookup.
        value = Value();
        return false;
    }
    value = entries_[at].second;
    return true;
}

// The value parameter is a separate object, so passing one of this dictionary's own values stays
// valid when Append moves the entries.
void Dictionary::Set(std::string_view key, Value value) {
    const uint32_t at = IndexOf(key);
    if (at != kAbsent) {
        entries_[at].second = std::move(value);
        return;
    }
    Append(key, std::move(value));
}

void Dictionary::Add(std::string_view key, Value value) {
    if (ContainsKey(key))
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                std::string(key));
    Append(key, std::move(value));
}

bool Dictionary::Remove(std::string_view key) {
    const uint32_t at = IndexOf(key);
    if (at == kAbsent) return false;
    // Later entries shift down one place: removing position 1 of 4 moves 2 to 1 and 3 to 2, then
    // the leftover last one is destroyed.
    std::move(entries_ + at + 1, entries_ + count_, entries_ + at);
    entries_[--count_].~Entry();
    // Shifted entries have new positions, so the index is rebuilt in full, or dropped once sixteen
    // or fewer remain.
    RebuildIndex();
    return true;
}

std::vector<std::string> Dictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(count_);
    // Keys are copied, so a caller can change the dictionary while going through the list.
    for (const Entry& entry : *this) keys.push_back(entry.first);
    return keys;
}

DictPtr Dictionary::DeepCopy() const {
    auto copy = Create(count_);
    for (const Entry& entry : *this) copy->Append(entry.first, entry.second.DeepCopy());
    return copy;
}

}  // namespace town
