// One shown text prompt: the process's one prompt widget put on a screen with this step's text
// and anchor, kept at its anchor every frame, and taken off again when the step ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guidance/SessionActionSpawn.h"
#include "guidance/TextPrompt.h"
#include "guidance/UiSpawnMixin.h"

namespace town {

class KXGUIScreen;
class SessionActionTextPromptTemplate;

class TextPromptSpawn : public SessionActionSpawn {
  public:
    static constexpr const char* kTemplatePath = "Prefabs/GUI/Widgets/TextPrompt";

    // Registers one prompt spawn (a requested parent starts) and shows the widget on the
    // screen; unless the run is in manual-success mode a tap on the bubble succeeds it.
    static std::shared_ptr<TextPromptSpawn> Spawn(
        Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
        const std::shared_ptr<KXGUIScreen>& parentScreen, const std::string& text,
        TextPrompt::Anchor anchor);

    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    // Takes the widget off its screen and hides it; the widget is kept for the next prompt.
    void Destroy() override;

    // The widget every prompt shows, made from its template on first use and again after it
    // was destroyed; null when the template cannot be made.
    static std::shared_ptr<SessionActionTextPromptTemplate> SharedWidget();
    SessionActionTextPromptTemplate* Prompt() const { return prompt.lock().get(); }
    int32_t InstanceCount() const { return instanceCount; }

  private:
    UiSpawnMixin uiMixin;
    static std::weak_ptr<SessionActionTextPromptTemplate> cachedTemplate;
    std::weak_ptr<SessionActionTextPromptTemplate> prompt;
    int32_t instanceCount = 0;
    TextPrompt::Anchor anchorTarget = TextPrompt::Anchor::Bottom;
};

}  // namespace town
