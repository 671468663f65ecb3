// The progress figure of one transfer: it rises whenever bytes move and reaches 1 only at the end.
#pragma once

#include <cstdint>

namespace town::platform {

class TransferProgress {
  public:
    // Takes the byte counts seen so far: every byte moved (sent, headers and body received) and
    // the body received against its announced length (0 or less when none was announced). The
    // figure changes exactly when movedBytes changes; it is the body fraction when the length is
    // known, else approaches 1 with the bytes moved, and stays below 1.
    float Update(uint64_t movedBytes, int64_t bodyBytes, int64_t bodyLength);
    // The transfer ended: 1.
    float Finish();
    float Value() const { return value_; }

  private:
    // Bytes at which a transfer without a length shows one half.
    static constexpr double kHalfwayBytes = 64.0 * 1024.0;

    uint64_t moved_ = 0;
    float value_ = 0.0f;
};

}  // namespace town::platform
