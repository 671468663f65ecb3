// A resident's task already running, made from its saved form, for tests that need one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"

namespace town::test {

// Registers the task of that did and source (a visit task of 600 s, repeatable, needing nothing)
// with the game's task manager, started and due at the times given, at the target when one is
// named.
inline void AddRunningTask(Game& game, int32_t taskDid, int32_t sourceDid, uint64_t startTime,
                           uint64_t completeTime, const std::optional<std::string>& target = {}) {
    DictPtr saved = Json::Parse(R"({"target_did":-1,
        "partner_did":-1,"micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,
        "min_level":0,"target_type":"building","source_unit_required_costume":-1,
        "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
        "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,
        "repeatable":true,"paytable_reward_icon":"n/a"})")
                        .AsDictionary();
    saved->Set("did", taskDid);
    saved->Set("source_did", sourceDid);
    if (target) saved->Set("target_id", *target);
    saved->Set("start_time", startTime);
    saved->Set("complete_time", completeTime);
    game.taskManager->AddActiveTask(game, std::make_shared<Task>(nullptr, saved, true), true);
}

}  // namespace town::test
