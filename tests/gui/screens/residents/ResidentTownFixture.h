// The demo town around the resident windows: the gardener (201) at home, the baker (202) in its
// bakery, at player level 9, the screen templates shipped with the content, and fake time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/ToolkitComponents.h"
#include "platform/engine/Screen.h"
#include "platform/services/FileSystem.h"
#include "support/TestTown.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

// Gives each test a running town with the two residents housed and the GUI ready to open a window.
// SetUp loads the game from a saved file, then places the two homes, then starts the view and a
// screen context; each step needs the ones before it. Tests build tasks with Data, for lists
// handed to a window, or with Start, for tasks the game runs, and move time and GUI on with
// Frames. Windows work on raw pointers into the town, so they go before the town in TearDown.
class ResidentTownFixture : public ::testing::Test {
  protected:
    static constexpr uint64_t T = 1577836800;  // the town's clock

    void SetUp() override {
        town_ = std::make_unique<TestTown>();
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "residents");
        // Has to be on disk before LoadGame, which is called with the same player name,
        // "residents".
        platform::FileSystem::WriteFileAtomic(
            *Player::PlayerCacheFile("residents", "game.json"),
            *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                               "/tests/economy/fixtures/task_game.json"));
        game_ = &town_->LoadGame("residents");
        Place("house", 10, 5, 201);
        Place("bakery", 20, 9, 202);
        // The GUI's view, as the host makes it before the first screen.
        ToolkitComponents::Register();
        // Resolution and view come before the first frame and the screen context, so the windows a
        // test opens find both.
        platform::Screen::SetResolution(1280, 720);
        GUIMainView::GetInstance();
        Frames(1);
        KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // Cached screens were handed the session and residents as raw pointers, so they are
        // dropped while the town still exists.
        KXUIBuilder::ClearScreenCache();
        town_.reset();
        platform::Screen::Reset();
    }
    void Place(const char* label, int32_t did, float x, int32_t resident) {
        const Identity id(label);
        EntityPtr entity = game_->entities->Create(EntityType::BUILDING, did, &id, true);
        // Completion and activation are stamped 100 seconds before T, so the home is already built
        // and active when the resident moves in.
        entity->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(T - 100);
        auto building = game_->services.worldObjects->LoadBuilding(
            entity, *game_->simulation, platform::Vector2(x, 6), false, T);
        building->GetEntity<ActivatableDecorator>()->SetActivated(T - 100);
        ASSERT_NE(Simulated::Building::TryAddResident(*game_->simulation, *building, resident,
                                                      std::nullopt),
                  nullptr);
    }
    Simulated* Resident(int32_t did) {
        return game_->simulation->FindSimulated(std::optional<int32_t>(did));
    }
    std::shared_ptr<ResidentEntity> Entity(int32_t did) {
        // The resident is dereferenced unchecked, so the did must be one that SetUp placed: 201 or
        // 202.
        return Resident(did)->GetEntity<ResidentEntity>();
    }
    // A task of the gardener that blocks on nothing by itself; the json's keys go over these.
    static DictPtr TaskDict(int32_t did, const std::string& json) {
        DictPtr data = Json::Parse(R"({"source_did":201,"target_did":-1,"partner_did":-1,
            "micro_event_did":-1,"active_quest_did":-1,"quest_unlock_did":-1,"min_level":0,
            "target_type":"building","source_unit_required_costume":-1,
            "partner_unit_required_costume":-1,"task_type":2,"quest_relock_did":-1,
            "quest_re_unlock_did":-1,"upgrade_building_did":-1,"duration":600,"repeatable":true,
            "paytable_reward_icon":"n/a","sort_order":0})")
                           .AsDictionary();
        data->Set("did", did);
        data->Set("name", "Task " + std::to_string(did));
        const DictPtr overrides = Json::Parse(json).AsDictionary();
        // Applied last, so a test's keys win over the defaults, the did and the name:
        // {"source_did":202} turns the gardener's task into the baker's.
        for (const auto& [key, value] : *overrides) data->Set(key, value);
        return data;
    }
    static TaskDataPtr Data(int32_t did, const std::string& json = "{}") {
        return std::make_shared<TaskData>(nullptr, TaskDict(did, json));
    }
    // A running task from its saved form, started now and due in `left` seconds.
    TaskPtr Start(int32_t did, const std::string& json, uint64_t left, bool walking = false) {
        DictPtr saved = TaskDict(did, json);
        // Taken from the game's clock and not from T, so with left = 300 the task is due 300
        // seconds after this call, however far the test has advanced.
        const uint64_t now = MVUtils::EpochTime();
        saved->Set("start_time", now);
        saved->Set("complete_time", now + left);
        auto task = std::make_shared<Task>(nullptr, saved, true);
        // Set before the task is registered, so it is already walking or working when the manager
        // first sees it.
        task->m_bMovingToTarget = walking;
        game_->taskManager->AddActiveTask(*game_, task, true);
        return task;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) town_->Frame();
    }
    Session* TheSession() { return &town_->TheSession(); }

    std::unique_ptr<TestTown> town_;
    // Points into town_, so it is valid from LoadGame until TearDown resets the town.
    Game* game_ = nullptr;
};

}  // namespace town::test
