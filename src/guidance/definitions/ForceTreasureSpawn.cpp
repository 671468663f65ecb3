/*
 * Asks a treasure spawner, found by its persist name, to place a treasure now. Create reads the
 * name and an optional flag that turns a failed placement into a success. Handle makes one attempt
 * and ends the run at once, with no retry.
 */
#include "guidance/definitions/ForceTreasureSpawn.h"

#include <utility>

#include "economy/treasure/TreasureManager.h"
#include "economy/treasure/TreasureSpawner.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"

namespace town {

std::shared_ptr<ForceTreasureSpawn> ForceTreasureSpawn::Create(const DictPtr& data, uint32_t id,
                                                               ConditionPtr startConditions,
                                                               uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<ForceTreasureSpawn>(new ForceTreasureSpawn());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, PERSIST_NAME);
    step->persistName = MVUtils::LoadString(data, PERSIST_NAME).value_or("");
    // A missing key and an explicit null both leave the flag unset, which is kept apart from
    // false. Handle treats unset as false.
    if (data->ContainsKey(SUCCEED_ON_FAILURE) && !data->Get(SUCCEED_ON_FAILURE).IsNull())
        step->succeedOnFailure = MVUtils::LoadBool(data, SUCCEED_ON_FAILURE, false);
    return step;
}

DictPtr ForceTreasureSpawn::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(PERSIST_NAME, persistName);
    // The key is written even when the flag is unset, then with a null value, which Create reads
    // back as unset.
    dict->Set(SUCCEED_ON_FAILURE, succeedOnFailure ? Value(*succeedOnFailure) : Value());
    return dict;
}

void ForceTreasureSpawn::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    // A missing game, a missing treasure manager and an unknown name all end up as a null spawner,
    // so the test below treats them like a failed placement.
    const std::shared_ptr<TreasureSpawner> spawner =
        game && game->treasureManager ? game->treasureManager->FindTreasureSpawner(persistName)
                                      : nullptr;
    // The placement stands first so that it is tried even when the flag is true; with the flag
    // first, the short circuit would skip it. If PlaceTreasure returns false, a flag of true gives
    // success, while false or unset gives failure.
    if ((spawner && spawner->PlaceTreasure()) || succeedOnFailure.value_or(false))
        action.MarkSucceeded();
    else
        action.MarkFailed();
}

}  // namespace town
