// Small math helpers on 32-bit floats and ints: clamping, signed remainders, quadratics.
#pragma once

#include <cstdint>

namespace town {

class MVMath {
  public:
    MVMath() = default;

    // max(min, min(max, input)): when min exceeds max the result is min.
    static float ClampF(float input, float min, float max);
    // The floating remainder of |dividend| by divisor, carrying the sign of dividend.
    static float Modulo(float dividend, float divisor);
    // The remainder of |dividend| by divisor, carrying the sign of dividend. A divisor of 0 is an
    // ArgumentException; a dividend of INT32_MIN (no positive magnitude) an OverflowException.
    static int32_t Modulo(int32_t dividend, int32_t divisor);
    // a x^2 + b x + c.
    static float Quadratic(float a, float b, float c, float x);
};

}  // namespace town
