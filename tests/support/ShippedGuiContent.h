// The shipped content folder on a 1280 x 720 screen without DPI, as the headless GUI scenes
// draw it, and everything that set up put back afterwards.
#pragma once

#include <string>

#include "gui/toolkit/GUIView.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "support/ToolkitCaches.h"

namespace town::test {

// Before the engine is made.
inline void UseShippedGuiContent() {
    platform::Folders::Reset();
    platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    platform::Resources::Clear();
    platform::Screen::SetResolution(1280, 720);
    platform::Screen::SetDpi(0.0f);
}

// After the engine is gone.
inline void ForgetShippedGuiContent() {
    platform::Screen::Reset();
    GUIView::ResetResolutionFactor();
    ResetToolkitCaches();
    platform::Resources::Clear();
    platform::Folders::Reset();
}

}  // namespace town::test
