// Screen size and density, settable over the device facts.
#include "platform/engine/Screen.h"

#include <atomic>

#include "platform/services/DeviceFacts.h"

namespace town::platform {

namespace {

// -1: take the device facts.
std::atomic<int32_t> gWidth{-1};
std::atomic<int32_t> gHeight{-1};
std::atomic<float> gDpi{-1.0f};
std::atomic<int32_t> gSleepTimeout{Screen::kSystemSetting};

}  // namespace

// Zero counts as a set size; only a negative value falls back to the device. The single load keeps
// the test and the result on one value even if another thread calls Reset in between.
int32_t Screen::width() {
    int32_t w = gWidth.load();
    return w >= 0 ? w : DeviceFacts::ScreenWidth();
}

int32_t Screen::height() {
    int32_t h = gHeight.load();
    return h >= 0 ? h : DeviceFacts::ScreenHeight();
}

float Screen::dpi() {
    float d = gDpi.load();
    return d >= 0.0f ? d : DeviceFacts::Dpi();
}

// Negative input becomes 0, because stored as it is it would mean "not set": a width of -5 reads
// back as 0.
void Screen::SetResolution(int32_t width, int32_t height) {
    gWidth = width < 0 ? 0 : width;
    gHeight = height < 0 ? 0 : height;
}

void Screen::SetDpi(float dpi) { gDpi = dpi < 0.0f ? 0.0f : dpi; }

void Screen::Reset() {
    gWidth = -1;
    gHeight = -1;
    gDpi = -1.0f;
    gSleepTimeout = kSystemSetting;
}

int32_t Screen::sleepTimeout() { return gSleepTimeout.load(); }

void Screen::sleepTimeout(int32_t value) { gSleepTimeout = value; }

}  // namespace town::platform
