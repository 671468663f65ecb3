// The level-up dialog: the new level and what it unlocks.
#pragma once

#include <memory>

#include "gui/toolkit/KXGUIScreen.h"

namespace town {

class EntityManager;
class LevelUpDialogInputData;
class ResourceManager;
class Session;
class SoundEffectManager;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUILevelUpScreen : public KXGUIScreen {
  public:
    void SetManagers(EntityManager* entities, ResourceManager* resources,
                     SoundEffectManager* sounds);
    void Setup(Session* session, const std::shared_ptr<LevelUpDialogInputData>& inputData);
    void CreateUI(Session* session, const std::shared_ptr<LevelUpDialogInputData>& inputData);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
