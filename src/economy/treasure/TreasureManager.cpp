/*
 * Builds the treasure spawners from a content sheet and drives them. Loading picks the rows for
 * the town on show, InitializeTreasureTimers then hands each spawner its saved time, and OnUpdate
 * turns posted counts into chests. Timer ticks and overdue times only post a number to the
 * mailbox, so the placing itself happens in OnUpdate.
 */
#include "economy/treasure/TreasureManager.h"

#include <optional>
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"

namespace town {

TreasureManager::TreasureManager(Session* session)
    : TreasureManager(session, DatabaseManager::Instance()) {}

TreasureManager::TreasureManager(Session* session, const DatabaseManager& database)
    : session(session) {
    LoadFromSpread(database);
}

// The choice of town is made once, here: rows of the other kind are not kept, so a manager does
// not switch towns later. A null session or a missing game service counts as the own town.
void TreasureManager::LoadFromSpread(const DatabaseManager& database) {
    NumberedRowWalk walk(database, SHEET_NAME);
    if (!walk.IsValid()) return;
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    const bool inFriendsGame = session && games && games->InFriendsGame(*session);
    const int32_t sheet = walk.SheetIndex();
    const int32_t didColumn = walk.Column("items to spawn");
    const int32_t nameColumn = walk.Column("persist name");
    const int32_t lockColumn = walk.Column("feature lock");
    const int32_t limitColumn = walk.Column("spawn limit");
    const int32_t minColumn = walk.Column("min time");
    const int32_t maxColumn = walk.Column("max time");
    const int32_t wendleColumn = walk.Column("is wendle town");
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        const bool wendle = database.GetIntCell(sheet, step.row, wendleColumn) == 1;
        if (wendle != inFriendsGame) continue;
        treasureSpawners.push_back(std::make_shared<TreasureSpawner>(
            std::vector<int32_t>{database.GetIntCell(sheet, step.row, didColumn)},
            database.GetStringCell(sheet, step.row, nameColumn).value_or(""),
            database.GetStringCell(sheet, step.row, lockColumn).value_or(""),
            database.GetIntCell(sheet, step.row, limitColumn),
            database.GetIntCell(sheet, step.row, minColumn),
            database.GetIntCell(sheet, step.row, maxColumn), wendle, session));
    }
}

void TreasureManager::InitializeTreasureTimers(const DictPtr& treasureState) {
    for (const std::shared_ptr<TreasureSpawner>& spawner : treasureSpawners) {
        // Declared inside the loop so that a spawner without a saved time does not inherit the one
        // before it; with no time, Reset draws a new delay.
        std::optional<uint64_t> time;
        if (treasureState)
            time = MVUtils::TryLoadNullableUlong(treasureState, spawner->PersistName());
        spawner->Reset(time);
    }
}

void TreasureManager::StartTreasureTimers() {
    for (const std::shared_ptr<TreasureSpawner>& spawner : treasureSpawners) spawner->Start();
}

void TreasureManager::OnUpdate(Session& session) {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    Game* game = games ? games->GameOf(session) : nullptr;
    MailboxService* mailbox = game ? game->services.mailbox.get() : nullptr;
    for (const std::shared_ptr<TreasureSpawner>& spawner : treasureSpawners) {
        // Runs ahead of the mailbox check, so locks are still followed when there is no mailbox.
        spawner->UpdateFeatureLock();
        if (!mailbox) continue;
        const Value posted = mailbox->Take(session, spawner->SpawnMessage());
        if (!posted.IsInteger()) continue;
        const auto count = static_cast<int64_t>(posted.NumberAsDouble());
        // The posted number is a request: PlaceTreasure checks the limit again for each chest, so
        // a count of 3 with one free place buries one. Zero or less buries none.
        for (int64_t i = 0; i < count; ++i) spawner->PlaceTreasure();
    }
}

// A linear search in sheet order; of two spawners with the same name the first is returned.
std::shared_ptr<TreasureSpawner> TreasureManager::FindTreasureSpawner(
    std::string_view persistName) const {
    for (const std::shared_ptr<TreasureSpawner>& spawner : treasureSpawners)
        if (spawner->PersistName() == persistName) return spawner;
    return nullptr;
}

}  // namespace town
