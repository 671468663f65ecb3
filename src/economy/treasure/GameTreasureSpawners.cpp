/*
 * Applies replayed treasure records to the spawners of one game, and restarts their timers on
 * request. Spawners are reached through the chest's own link or by persist name through the
 * treasure manager, and a game without a manager is tolerated. The game is held by reference, so
 * it must outlive this object.
 */
#include "economy/treasure/GameTreasureSpawners.h"

#include "economy/treasure/TreasureManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

void GameTreasureSpawners::Placed(const std::shared_ptr<Entity>& chest,
                                  const std::string& persistName) {
    const auto treasure = chest->GetDecorator<TreasureEntity>();
    // An existing link is kept. The lookup can give null for an unknown name, hence the second
    // check before MarkComplete.
    if (!treasure->TreasureTiming() && game_.treasureManager)
        treasure->SetTreasureTiming(game_.treasureManager->FindTreasureSpawner(persistName));
    if (const auto spawner = treasure->TreasureTiming()) spawner->MarkComplete();
}

void GameTreasureSpawners::Collected(const std::shared_ptr<Entity>& chest) {
    if (const auto spawner = chest->GetDecorator<TreasureEntity>()->TreasureTiming())
        spawner->MarkCollected();
}

void GameTreasureSpawners::ResetSpawner(const std::string& persistName, uint64_t time) {
    const auto spawner =
        game_.treasureManager ? game_.treasureManager->FindTreasureSpawner(persistName) : nullptr;
    if (!spawner) {
        MVUtils::WarningLog(Value("TreasureCooldownAction: no treasure spawner " + persistName));
        return;
    }
    spawner->Reset(time);
}

void GameTreasureSpawners::StartTimers() {
    if (game_.treasureManager) game_.treasureManager->StartTreasureTimers();
}

}  // namespace town
