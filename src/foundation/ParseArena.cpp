#include "foundation/ParseArena.h"

#include <cstdint>

namespace town {

void ParseArena::NextChunk() {
    Retire();
    // Aligned to its size, so a block finds its chunk from its own address.
    void* room = ::operator new (kChunkBytes, std::align_val_t{kChunkBytes});
    chunk_ = new (room) Chunk{kFilling};
    at_ = static_cast<char*>(room) + 16;
    end_ = static_cast<char*>(room) + kChunkBytes;
    handedOut_ = 0;
}

void ParseArena::Retire() noexcept {
    if (!chunk_) return;
    const int64_t settle = handedOut_ - kFilling;
    if (chunk_->live.fetch_add(settle, std::memory_order_acq_rel) + settle == 0) {
        chunk_->~Chunk();
        ::operator delete (chunk_, std::align_val_t{kChunkBytes});
    }
    chunk_ = nullptr;
    at_ = end_ = nullptr;
}

void ParseArena::Free(void* block) noexcept {
    auto* chunk =
        reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t{kChunkBytes - 1});
    if (chunk->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        chunk->~Chunk();
        ::operator delete (chunk, std::align_val_t{kChunkBytes});
    }
}

}  // namespace town
