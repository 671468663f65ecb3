/*
 * Stateless arithmetic; both remainders work on the magnitude and then restore the dividend's
 * sign.
 */
#include "foundation/MVMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Exception.h"

namespace town {

float MVMath::ClampF(float input, float min, float max) {
    return std::max(min, std::min(max, input));
}

// -7.5 by 2 gives -1.5. A divisor of 0 throws nothing here: fmod gives NaN.
float MVMath::Modulo(float dividend, float divisor) {
    float sign = dividend < 0 ? -1.0f : 1.0f;
    return sign * std::fmod(std::fabs(dividend), divisor);
}

int32_t MVMath::Modulo(int32_t dividend, int32_t divisor) {
    if (divisor == 0) throw ArgumentException("Modulo divisor must not be 0.");
    // Must come before std::abs, whose result for this value does not fit in int32_t.
    if (dividend == std::numeric_limits<int32_t>::min())
        throw OverflowException(
            "Negating the minimum value of a twos complement number is invalid.");
    int32_t sign = dividend < 0 ? -1 : 1;
    return sign * (std::abs(dividend) % divisor);
}

float MVMath::Quadratic(float a, float b, float c, float x) { return a * x * x + b * x + c; }

}  // namespace town
