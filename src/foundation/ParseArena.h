// Bump-allocated room for the containers one JSON parse makes, freed a chunk at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace town {

// Blocks come from chunks; each chunk counts its live blocks and is freed with the last, so a
// container kept from a parse holds at most one chunk, not the whole tree. A block may be freed
// on any thread. Blocks too big for a chunk come from the heap.
class ParseArena {
  public:
    static constexpr size_t kChunkBytes = 32 * 1024;
    // Larger blocks are not worth a chunk's room.
    static constexpr size_t kLargestBlock = kChunkBytes / 4;

    struct Chunk {
        std::atomic<int64_t> live;
    };

    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena() { Retire(); }

    // The chunk the next blocks, up to bytes in all (at most kLargestBlock), will come from.
    Chunk* ChunkWithRoom(size_t bytes) {
        if (Rounded(bytes) > static_cast<size_t>(end_ - at_)) NextChunk();
        return chunk_;
    }
    // Room for bytes, aligned to 16, from the current chunk: ChunkWithRoom made sure it fits.
    void* Allocate(size_t bytes) {
        void* block = at_;
        at_ += Rounded(bytes);
        ++handedOut_;
        return block;
    }
    // Gives back a block of the chunk, from any thread.
    static void Free(Chunk* chunk) noexcept;

  private:
    // While a chunk is being filled its count starts this high, so blocks freed meanwhile
    // cannot bring it to zero; Retire then settles it to the number still live.
    static constexpr int64_t kFilling = int64_t{1} << 62;

    static size_t Rounded(size_t bytes) { return (bytes + 15) & ~size_t{15}; }
    void NextChunk();
    void Retire() noexcept;

    Chunk* chunk_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
    int64_t handedOut_ = 0;
};

// What a container's block asks for: in an arena or, without one or when the block is too big,
// on the heap, with extra bytes after the control block and container for the container's
// first room, whose start is written where extra points. Lives only while the block is made.
struct BlockRequest {
    ParseArena* arena;
    size_t extraBytes;
    void** extra;
};

// The allocator that has allocate_shared place a container and its control block in one block
// as a request asks. The control block keeps a copy, so it holds only what freeing needs.
template <class T>
struct ArenaAllocator {
    using value_type = T;
    // Room enough for any control block with its container.
    static constexpr size_t kHeadBytes = 128;

    // Read only while the block is made.
    const BlockRequest* request;
    // The chunk the block comes from and goes back to; null for the heap.
    ParseArena::Chunk* chunk;

    explicit ArenaAllocator(const BlockRequest& r)
        : request(&r),
          chunk(r.arena && kHeadBytes + r.extraBytes <= ParseArena::kLargestBlock
                    ? r.arena->ChunkWithRoom(kHeadBytes + r.extraBytes)
                    : nullptr) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : request(other.request), chunk(other.chunk) {}

    T* allocate(size_t n) {
        static_assert(sizeof(T) <= kHeadBytes);
        const size_t head = (n * sizeof(T) + 15) & ~size_t{15};
        const size_t bytes = head + request->extraBytes;
        char* block = static_cast<char*>(chunk && n == 1 ? request->arena->Allocate(bytes)
                                                         : ::operator new(bytes));
        if (request->extra) *request->extra = block + head;
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (chunk && n == 1)
            ParseArena::Free(chunk);
        else
            ::operator delete(p);
    }

    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return chunk == other.chunk;
    }
};

}  // namespace town
