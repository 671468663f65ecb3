#include "backend/data/CirrantNodeArena.h"

#include <cstdlib>
#include <new>

namespace town {

namespace {

// Held by an open block so that nodes released meanwhile never bring its count to zero.
constexpr int64_t kOpen = int64_t{1} << 40;
// Nodes start this far into a block, past its header.
constexpr size_t kHeaderBytes = alignof(std::max_align_t);

uintptr_t AlignUp(uintptr_t at, size_t align) { return (at + align - 1) & ~(uintptr_t{align} - 1); }

}  // namespace

CirrantNodeArena::~CirrantNodeArena() { Seal(); }

void* CirrantNodeArena::Allocate(size_t bytes, size_t align) {
    if (align > kHeaderBytes) throw std::bad_alloc();
    uintptr_t at = AlignUp(reinterpret_cast<uintptr_t>(next_), align);
    if (block_ && at + bytes <= reinterpret_cast<uintptr_t>(end_)) {
        next_ = reinterpret_cast<char*>(at + bytes);
        ++carved_;
        return reinterpret_cast<void*>(at);
    }
    // A node too large for a shared block gets a block of its own; Release finds its header
    // the same way, since the node starts within the block's first kBlockBytes.
    size_t size = kHeaderBytes + bytes;
    if (size > kBlockBytes) {
        size = AlignUp(size, kBlockBytes);
        void* memory = std::aligned_alloc(kBlockBytes, size);
        if (!memory) throw std::bad_alloc();
        auto* own = new (memory) Block{};
        own->live.store(1, std::memory_order_relaxed);
        return static_cast<char*>(memory) + kHeaderBytes;
    }
    Seal();
    void* memory = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (!memory) throw std::bad_alloc();
    block_ = new (memory) Block{};
    block_->live.store(kOpen, std::memory_order_relaxed);
    next_ = static_cast<char*>(memory) + kHeaderBytes + bytes;
    end_ = static_cast<char*>(memory) + kBlockBytes;
    carved_ = 1;
    return static_cast<char*>(memory) + kHeaderBytes;
}

void CirrantNodeArena::Release(void* p) {
    auto* block =
        reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kBlockBytes} - 1));
    if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        std::free(block);
    }
}

void CirrantNodeArena::Seal() {
    if (!block_) return;
    Block* block = block_;
    block_ = nullptr;
    next_ = end_ = nullptr;
    if (block->live.fetch_sub(kOpen - carved_, std::memory_order_acq_rel) == kOpen - carved_) {
        block->~Block();
        std::free(block);
    }
}

}  // namespace town
