// The game model hub: the game-state dictionary and the game's managers.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"
#include "world/simulation/TriggerRouter.h"

namespace town {

class Simulation;
class KXAnalytics;
class LevelingManager;
class CostumeManager;
class Catalog;
class ResourceManager;
class EntityManager;
class FeatureManager;
class Terrain;
class Border;
class PersistedTriggerableAction;

// So far the members that the content managers and land purchase use; the game owns each of
// them. Changes are confirmed into the game state at once: the action file is not in use.
class Game {
  public:
    // Seconds between local saves.
    static constexpr float m_fLocalSaveTimeLength = 30.0f;

    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Called by the world once per frame with the frame's time: adds it to the time since the
    // last local save. The local write itself comes with saving.
    void LocalSaveCheck(float frameTime);

    // Applies a change not tied to one world object: its Process step, the simulation's record
    // callback, its confirmation into gameState (a local save is then due), and its trigger,
    // routed with this game. A failing step propagates; the steps before it stay done.
    void ModifyGameState(const std::shared_ptr<PersistedTriggerableAction>& action);

    // The whole saved game; the player's town lies under "farm".
    DictPtr gameState;
    // Blueprints and entities of the content load.
    std::shared_ptr<EntityManager> entities;
    // Feature locks of the content load.
    std::shared_ptr<FeatureManager> featureManager;
    // The town's ground and expansion slots, and the border around it.
    std::shared_ptr<Terrain> terrain;
    std::shared_ptr<Border> border;
    // The world; null until the session's loading state makes it.
    std::shared_ptr<Simulation> simulation;
    // Made with the game; the quest, notification and guidance managers observe it once they
    // exist.
    std::shared_ptr<TriggerRouter> triggerRouter =
        std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{});
    // Resources and the player's amounts, from the content load.
    std::shared_ptr<ResourceManager> resourceManager;
    std::shared_ptr<KXAnalytics> analytics;
    std::shared_ptr<LevelingManager> levelingManager;
    std::shared_ptr<CostumeManager> costumeManager;
    // The store catalog of the content load.
    std::shared_ptr<Catalog> catalog;
    // The game state changed since the last local save.
    bool m_bNeedsLocalSave = false;
    // Seconds since the last local save.
    float m_fLocalSaveTimer = 0.0f;
};

}  // namespace town
