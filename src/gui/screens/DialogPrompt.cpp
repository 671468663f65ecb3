/*
 * Builds one chat line either from a prompt dictionary, whose portrait and text keys must exist,
 * or from values the caller already has.
 */
#include "gui/screens/DialogPrompt.h"

#include <utility>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// A required text: a missing key fails whatever the data checks say.
std::string Required(const DictPtr& prompt, const char* key) {
    if (!prompt || !prompt->ContainsKey(key))
        throw KeyNotFoundException(std::string("The given key '") + key +
                                   "' was not present in the dictionary.");
    // Only the key is required: when it is there but yields no string, the result is an empty text
    // and no exception.
    return MVUtils::LoadString(prompt, key).value_or(std::string());
}

}  // namespace

DialogPrompt::DialogPrompt(const DictPtr& prompt)
    : texture(Required(prompt, "character_icon")),
      text(Required(prompt, "text")),
      voiceover(MVUtils::TryLoadString(prompt, "voiceover")) {}

DialogPrompt::DialogPrompt(std::string texture, std::string text,
                           std::optional<std::string> voiceover)
    : texture(std::move(texture)), text(std::move(text)), voiceover(std::move(voiceover)) {}

}  // namespace town
