/*
 * Fixes the results of the MVMath helpers as plain input and output pairs. Division truncates
 * toward zero, so a remainder takes the dividend's sign for floats and integers alike, and the
 * integer form throws on the inputs it refuses.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundation/Exception.h"
#include "foundation/MVMath.h"

namespace town {
namespace {

TEST(MVMathTest, FloatHelpers) {
    EXPECT_FLOAT_EQ(MVMath::Modulo(-7.5f, 2.0f), -1.5f);
    EXPECT_FLOAT_EQ(MVMath::Modulo(7.5f, 2.0f), 1.5f);
    EXPECT_FLOAT_EQ(MVMath::Modulo(7.5f, -2.0f), 1.5f);
    EXPECT_FLOAT_EQ(MVMath::ClampF(5, 10, 0), 10);  // min above max: min wins
    EXPECT_FLOAT_EQ(MVMath::ClampF(-1, 0, 10), 0);
    EXPECT_FLOAT_EQ(MVMath::ClampF(11, 0, 10), 10);
    // The last argument is the variable: 2*16 - 3*4 + 1 = 21.
    EXPECT_FLOAT_EQ(MVMath::Quadratic(2, -3, 1, 4), 21);
}

TEST(MVMathTest, IntegerModuloKeepsTheDividendsSign) {
    const struct {
        int32_t dividend, divisor, result;
    } cases[] = {
        {-7, 3, -1},
        {7, -3, 1},
        {7, 3, 1},
        {-7, -3, -1},
        {6, 3, 0},
        {5, -1, 0},
        {INT_MAX, INT_MIN, INT_MAX},
        {-INT_MAX, 2, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MVMath::Modulo(c.dividend, c.divisor), c.result)
            << c.dividend << " % " << c.divisor;
    }
}

TEST(MVMathTest, IntegerModuloRefusesZeroDivisorAndMinimumDividend) {
    EXPECT_THROW(MVMath::Modulo(7, 0), ArgumentException);
    // INT_MIN is refused as a dividend even with divisor 3, where a remainder exists; as a divisor
    // it is accepted.
    EXPECT_THROW(MVMath::Modulo(INT_MIN, 3), OverflowException);
    EXPECT_THROW(MVMath::Modulo(INT_MIN, -1), OverflowException);
}

}  // namespace
}  // namespace town
