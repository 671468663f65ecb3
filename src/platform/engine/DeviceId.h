// A process-wide number naming one texture or mesh for drawing backends: a copy gets its own.
#pragma once

#include <atomic>
#include <cstdint>

namespace town::platform {

class DeviceId {
  public:
    DeviceId() : value_(Next()) {}
    DeviceId(const DeviceId&) : value_(Next()) {}
    // Assigning the contents of another object keeps this object's own number.
    DeviceId& operator=(const DeviceId&) { return *this; }

    uint64_t value() const { return value_; }

  private:
    static uint64_t Next() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    uint64_t value_;
};

}  // namespace town::platform
