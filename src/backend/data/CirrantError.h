// The error value that a backend call reports through its callback: a message and a code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantError : public CirrantObjectBase {
  public:
    // No message, code -1 (not set).
    CirrantError();
    // Writes "CirrantError - " + message to the engine's log, then keeps both.
    CirrantError(std::optional<std::string> message, int32_t code);

    const std::optional<std::string>& Error() const { return mError; }
    int32_t ErrorCode() const { return mErrorCode; }

  private:
    std::optional<std::string> mError;
    int32_t mErrorCode = -1;
};

}  // namespace town
