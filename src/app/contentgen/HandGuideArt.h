// The tutorial hand guide: its hand picture in the button atlas and its widget template.
#pragma once

#include <filesystem>
#include <vector>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// "TutorialHand.png": a pointing hand, finger up, outlined so it reads over town and HUD.
std::vector<NamedImage> HandGuideFrames();
// "Prefabs/GUI/Widgets/TutorialHandGuide": a clear root (so that the widget counts as shown),
// the child "hand" and the child "icon", a pulse image showing the dragged frame.
bool WriteHandGuideTemplate(const std::filesystem::path& resources, const FrameOf& frameOf,
                            const WriteFile& write);

}  // namespace town::contentgen
