// The error codes the backend library makes itself; server codes pass through unchanged.
#pragma once

#include <cstdint>

namespace town {

class CirrantErrorCodes {
  public:
    static constexpr int32_t NoSetErrorCode = -1;
    static constexpr int32_t InvalidAuthCode = -2;
    static constexpr int32_t InvalidCredentials = -3;
    static constexpr int32_t ERROR_CONNECTION_TIMEOUT = -6;
    static constexpr int32_t ERROR_UNKNOWN_ERROR = -7;
    static constexpr int32_t ERROR_INVALID_CONNECTION = -8;
    static constexpr int32_t ERROR_INVALID_DATA = -9;
    static constexpr int32_t ERROR_FAILED_VERIFY = -10;
};

}  // namespace town
