// The demo GUI widget and screen templates: the reward widget, the touchable background, the
// accept screen, a modal dialog that shows every widget kind and the end-of-service screen.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/contentgen/DemoAtlases.h"

namespace town::contentgen {

// A frame of the button atlas: x, y, width, height in its pixels.
using FrameOf = std::function<std::array<int, 4>(std::string_view name)>;

// Writes the templates under resources/Prefabs/GUI, their sprites pointing at the frames.
bool WriteDemoScreens(const std::filesystem::path& resources, const FrameOf& frameOf,
                      const WriteFile& write);

}  // namespace town::contentgen
