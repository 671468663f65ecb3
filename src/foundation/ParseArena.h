// Bump-allocated room for the containers one JSON parse makes, freed a chunk at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace town {

// Blocks come from aligned chunks; each chunk counts its live blocks and is freed with the last,
// so a container kept from a parse holds at most one chunk, not the whole tree. A block may be
// freed on any thread. Blocks too big for a chunk come from the heap.
class ParseArena {
  public:
    static constexpr size_t kChunkBytes = 32 * 1024;
    // Larger blocks are not worth a chunk's room.
    static constexpr size_t kLargestBlock = kChunkBytes / 4;

    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena() { Retire(); }

    // Room for bytes (at most kLargestBlock), aligned to 16.
    void* Allocate(size_t bytes) {
        bytes = (bytes + 15) & ~size_t{15};
        if (bytes > static_cast<size_t>(end_ - at_)) NextChunk();
        void* block = at_;
        at_ += bytes;
        ++handedOut_;
        return block;
    }
    // Gives back a block of any arena, from any thread.
    static void Free(void* block) noexcept;

  private:
    struct Chunk {
        std::atomic<int64_t> live;
    };
    // While a chunk is being filled its count starts this high, so blocks freed meanwhile
    // cannot bring it to zero; Retire then settles it to the number still live.
    static constexpr int64_t kFilling = int64_t{1} << 62;

    void NextChunk();
    void Retire() noexcept;

    Chunk* chunk_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    int64_t handedOut_ = 0;
};

// The allocator that has allocate_shared place a container and its control block in an arena
// (or on the heap when the block is too big); extra bytes after them hold a dictionary's room.
template <class T>
struct ArenaAllocator {
    using value_type = T;

    ParseArena* arena;
    size_t extraBytes;
    void** extra;

    ArenaAllocator(ParseArena* a, size_t bytes, void** at)
        : arena(a), extraBytes(bytes), extra(at) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other)
        : arena(other.arena), extraBytes(other.extraBytes), extra(other.extra) {}

    static constexpr size_t HeadBytes(size_t n) { return (n * sizeof(T) + 15) & ~size_t{15}; }
    bool InArena(size_t n) const { return HeadBytes(n) + extraBytes <= ParseArena::kLargestBlock; }

    T* allocate(size_t n) {
        const size_t bytes = HeadBytes(n) + extraBytes;
        char* block =
            static_cast<char*>(InArena(n) ? arena->Allocate(bytes) : ::operator new(bytes));
        if (extra) *extra = block + HeadBytes(n);
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (InArena(n))
            ParseArena::Free(p);
        else
            ::operator delete(p);
    }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return extraBytes == other.extraBytes;
    }
};

}  // namespace town
