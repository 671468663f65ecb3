// The guidance widgets that carry a message: the text prompt's speech bubble and the quest
// reminder's banner.
#pragma once

#include <filesystem>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoScreens.h"

namespace town::contentgen {

// Writes "Prefabs/GUI/Widgets/TextPrompt" and "Prefabs/GUI/Widgets/QuestReminder_Banner",
// their sprites pointing at the frames.
bool WritePromptWidgets(const std::filesystem::path& resources, const FrameOf& frameOf,
                        const WriteFile& write);

}  // namespace town::contentgen
