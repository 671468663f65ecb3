// Block storage for the nodes one JSON read creates: they lie together and cost no malloc each.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace town {

// Nodes are carved from aligned blocks; a block is freed when its last node is released, from
// any thread. A node kept alive keeps its block (at most kBlockBytes) alive. The arena itself
// only needs to live while it makes nodes.
class CirrantNodeArena {
  public:
    static constexpr size_t kBlockBytes = 16 * 1024;

    // The allocator std::allocate_shared keeps beside each node. It is empty, so a node costs
    // no more than one made by std::make_shared: it carves from the arena whose Make is
    // running on this thread, and releases into the block the node lies in.
    template <typename T>
    class Allocator {
      public:
        using value_type = T;

        Allocator() = default;
        template <typename U>
        Allocator(const Allocator<U>&) {}  // NOLINT: rebinding

        T* allocate(size_t n) {
            return static_cast<T*>(sMaking->Allocate(n * sizeof(T), alignof(T)));
        }
        void deallocate(T* p, size_t) { CirrantNodeArena::Release(p); }

        template <typename U>
        bool operator==(const Allocator<U>&) const {
            return true;
        }
    };

    CirrantNodeArena() = default;
    ~CirrantNodeArena();
    CirrantNodeArena(const CirrantNodeArena&) = delete;
    CirrantNodeArena& operator=(const CirrantNodeArena&) = delete;

    template <typename T, typename... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        CirrantNodeArena* outer = sMaking;
        sMaking = this;
        struct Restore {
            CirrantNodeArena* outer;
            ~Restore() { sMaking = outer; }
        } restore{outer};
        return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
    }

  private:
    struct Block {
        // Nodes not yet released, plus kOpen while the arena still carves from the block.
        std::atomic<int64_t> live;
    };

    void* Allocate(size_t bytes, size_t align);
    static void Release(void* p);
    // Hands the current block over to its nodes.
    void Seal();

    // The arena whose Make runs on this thread. Defined inline so no translation unit reaches
    // it through another's thread-local wrapper.
    static inline thread_local CirrantNodeArena* sMaking = nullptr;

    Block* block_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t carved_ = 0;
};

}  // namespace town
