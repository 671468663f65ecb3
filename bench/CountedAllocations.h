// Counts every allocation of the benchmark's process, so a frame's can be told. Included by one
// source file of a benchmark: it replaces the global operator new and delete.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace town::bench {

inline std::atomic<uint64_t> gAllocations{0};

// The allocations made so far.
inline uint64_t Allocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace town::bench

// GCC takes the free in the replaced delete for a mismatch once both are inlined; they are a
// matched pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    town::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
