// The frame-rate readout: the rate of each half-second window, shown until the next one ends.
#include <gtest/gtest.h>

#include <string>

#include "session/debug/HUDFPS.h"

namespace town::test {
namespace {

TEST(HUDFPSTest, ShowsTheRateOfTheLastFinishedWindow) {
    HUDFPS readout;
    struct Case {
        double frame;
        int frames;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0.125,  3, ""},          // the first window is not over yet
        {0.125,  1, "FPS: 8.0"},  // four frames of 1/8 s end it
        {0.0625, 4, "FPS: 8.0"},  // a quarter second into the next: the last rate stays
        {0.0625, 4, "FPS: 16.0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int i = 0; i < c.frames; ++i) readout.Sample(c.frame);
        EXPECT_EQ(std::string(readout.Text()), c.text);
    }
}

}  // namespace
}  // namespace town::test
