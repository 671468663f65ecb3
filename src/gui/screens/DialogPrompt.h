// One line of a character chat: the speaker's portrait, the text and its voice-over.
#pragma once

#include <optional>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class DialogPrompt {
  public:
    // "character_icon" and "text" are required; "voiceover" is null when absent.
    explicit DialogPrompt(const DictPtr& prompt);
    DialogPrompt(std::string texture, std::string text, std::optional<std::string> voiceover);

    std::string texture;
    std::string text;
    std::optional<std::string> voiceover;
};

}  // namespace town
