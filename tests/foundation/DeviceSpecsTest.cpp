/*
 * Checks that a DeviceSpec takes its size, centre and density from the static Screen values set
 * before it is built, with 250 dpi as the first Dense value.
 */
#include <gtest/gtest.h>

#include "foundation/DeviceSpecs.h"
#include "platform/engine/Screen.h"

namespace town {
namespace {

TEST(DeviceSpecTest, DescribesTheScreen) {
    const struct {
        float dpi;
        DeviceSpec::ResolutionDensity density;
    } cases[] = {{249.9f, DeviceSpec::ResolutionDensity::Standard},
                 {250.0f, DeviceSpec::ResolutionDensity::Dense}};
    for (const auto& c : cases) {
        platform::Screen::SetResolution(1920, 1080);
        platform::Screen::SetDpi(c.dpi);
        DeviceSpec spec;
        EXPECT_EQ(spec.Density(), c.density) << c.dpi;
        EXPECT_EQ(spec.Width(), 1920);
        EXPECT_EQ(spec.Height(), 1080);
        EXPECT_EQ(spec.Center3(), (platform::Vector3{960, 540, 0}));
    }
    // The screen values are static, so they are reset for later tests. A failed EXPECT does not
    // stop the test, so this line is still reached.
    platform::Screen::Reset();
}

}  // namespace
}  // namespace town
