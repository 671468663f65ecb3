// The screen's pixel size and dots per inch: the device facts unless set here (tests, host).
#pragma once

#include <cstdint>

namespace town::platform {

class Screen {
  public:
    static int32_t width();
    static int32_t height();
    static float dpi();

    // Replaces the size the device reports, until Reset.
    static void SetResolution(int32_t width, int32_t height);
    static void SetDpi(float dpi);
    // Back to the device facts.
    static void Reset();
};

}  // namespace town::platform
