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
// Every other unaligned form too: a sanitizer's runtime brings its own, and memory from one of
// its forms freed by one of these (the temporary buffer of a stable sort takes the nothrow form)
// is reported as a mismatch. The aligned forms stay the runtime's, a pair of their own.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
