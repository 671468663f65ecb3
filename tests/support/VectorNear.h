// Expects a vector within a tolerance of another, each coordinate on its own line of a failure.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Vector3.h"

namespace town::test {

inline void ExpectNear(platform::Vector3 actual, platform::Vector3 expected,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace town::test
