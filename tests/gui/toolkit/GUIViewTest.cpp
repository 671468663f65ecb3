#include <gtest/gtest.h>

#include <string>

#include "gui/toolkit/GUIView.h"
#include "platform/engine/Screen.h"

namespace town::test {
namespace {

TEST(GUIViewTest, ResolutionFactorScalesTheDesignResolutionToTheScreen) {
    struct Case {
        int width;
        int height;
        float expected;
    };
    const Case cases[] = {
        {800, 600, 1.0f},   {1024, 768, 1.28f},    {1280, 720, 1.6f},
        {1920, 1080, 2.4f}, {2048, 1536, 3.4104f}, {600, 1000, 1000.0f / 600.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        platform::Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(GUIView::ResolutionScaleFactor(), c.expected, 1e-4f);
        EXPECT_NEAR(GUIView::RESOLUTION_FACTOR, c.expected, 1e-4f);
    }
    GUIView::ResetResolutionFactor();
    EXPECT_EQ(GUIView::RESOLUTION_FACTOR, -1.0f);
    platform::Screen::Reset();
}

}  // namespace
}  // namespace town::test
