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
    // Back to the device facts (and the system's sleep time-out).
    static void Reset();

    // The screen's sleep time-out in seconds, or one of the two engine values below; a desktop
    // has no screen to keep awake, so the value is only kept for whoever reads it.
    static constexpr int32_t kNeverSleep = -1;
    static constexpr int32_t kSystemSetting = -2;
    static int32_t sleepTimeout();
    static void sleepTimeout(int32_t value);
};

}  // namespace town::platform
