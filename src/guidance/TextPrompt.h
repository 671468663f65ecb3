// The guidance step "text_prompt": a speech bubble with a localised text at the top, centre or
// bottom of the current screen, succeeding when the bubble is tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "guidance/SessionActionDefinition.h"

namespace town {

class KXGUIScreen;
class Session;
class TextPromptSpawn;

class TextPrompt : public SessionActionDefinition {
  public:
    enum class Anchor { Top = 0, Center = 1, Bottom = 2 };

    static std::shared_ptr<TextPrompt> Create(const DictPtr& data, uint32_t id,
                                              ConditionPtr startConditions,
                                              uint32_t originatedFromQuest);

    // "Top", "Center" or "Bottom".
    static std::string_view AnchorName(Anchor anchor);

    // The shared keys, "anchor" (the enumeration value) and "text" (already localised).
    DictPtr ToDict() const override;
    std::string ToString() const override;
    // Only while the run is requested: the screen is marked as used by guidance and gets the
    // prompt. The spawn starts the run, so of the screens of one pass only the first shows it.
    void Handle(Session& session, SessionActionTracker& action,
                KXGUIScreen* containingScreen) const;

    Anchor Position() const { return position; }
    const std::string& Text() const { return text; }

  private:
    TextPrompt();

    std::shared_ptr<TextPromptSpawn> spawnTemplate;
    Anchor position = Anchor::Bottom;
    std::string text;
};

}  // namespace town
