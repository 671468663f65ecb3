// The demo art of the interaction strip: its round action buttons, the backing plate and the
// clock icon, and the strip's widget template.
#pragma once

#include <filesystem>
#include <vector>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// The strip's frames for the button atlas, each button 100 x 100 pixels (the cancel button is
// the atlas's older frame).
std::vector<NamedImage> StripFrames();

// Writes "Widgets/SimulatedInteractionStrip" under resources/Prefabs/GUI.
bool WriteStripWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                       const WriteFile& write);

}  // namespace town::contentgen
