#include "gui/toolkit/GUIView.h"

#include "platform/engine/Screen.h"

namespace town {

namespace {

// The main view's design resolution.
constexpr float kDefaultWidth = 800.0f;
constexpr float kDefaultHeight = 600.0f;
// Screens taller than this are scaled down towards it.
constexpr float kTallScreenHeight = 1153.0f;

}  // namespace

float GUIView::RESOLUTION_FACTOR = -1.0f;

float GUIView::ResolutionScaleFactor() {
    float width = static_cast<float>(platform::Screen::width());
    float height = static_cast<float>(platform::Screen::height());
    float factor = (height - kDefaultHeight) >= (width - kDefaultWidth) ? height / kDefaultHeight
                                                                        : width / kDefaultWidth;
    float tall = kTallScreenHeight / height;
    if (tall < 1.0f) factor = factor / tall;
    RESOLUTION_FACTOR = factor;
    return factor;
}

void GUIView::ResetResolutionFactor() { RESOLUTION_FACTOR = -1.0f; }

}  // namespace town
