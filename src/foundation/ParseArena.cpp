#include "foundation/ParseArena.h"

#include <mutex>

namespace town {
namespace {

// Chunks freed by one parse's tree are kept, up to this many, for the next parse: handing them
// back to the heap at once lets it give the pages back to the system, and the next parse then
// pays a page fault for each again.
constexpr size_t kSpareChunks = 256;

struct SpareChunks {
    std::mutex mutex;
    void* chunks[kSpareChunks];
    size_t count = 0;
};

// Never destroyed: trees kept in statics free their chunks after every other static is gone.
SpareChunks& Spares() {
    static auto* spares = new SpareChunks;
    return *spares;
}

void* TakeChunk() {
    SpareChunks& spares = Spares();
    {
        std::lock_guard lock(spares.mutex);
        if (spares.count > 0) return spares.chunks[--spares.count];
    }
    return ::operator new(ParseArena::kChunkBytes);
}

void GiveBack(void* chunk) noexcept {
    SpareChunks& spares = Spares();
    {
        std::lock_guard lock(spares.mutex);
        if (spares.count < kSpareChunks) {
            spares.chunks[spares.count++] = chunk;
            return;
        }
    }
    ::operator delete(chunk);
}

}  // namespace

void ParseArena::NextChunk() {
    Retire();
    void* room = TakeChunk();
    chunk_ = new (room) Chunk{kFilling};
    at_ = static_cast<char*>(room) + Rounded(sizeof(Chunk));
    end_ = static_cast<char*>(room) + kChunkBytes;
    handedOut_ = 0;
}

void ParseArena::Retire() noexcept {
    if (!chunk_) return;
    const int64_t settle = handedOut_ - kFilling;
    if (chunk_->live.fetch_add(settle, std::memory_order_acq_rel) + settle == 0) {
        chunk_->~Chunk();
        GiveBack(chunk_);
    }
    chunk_ = nullptr;
    at_ = end_ = nullptr;
}

void ParseArena::Free(Chunk* chunk) noexcept {
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~Chunk();
        GiveBack(chunk);
    }
}

}  // namespace town
