// The working-resident strip keeping itself current frame by frame: residents whose task ended
// drop out (the selection moving to the one before), arrived residents become selectable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUICharacterArrowList.h"
#include "platform/engine/SceneObject.h"
#include "session/Session.h"
#include "support/EngineFixture.h"
#include "support/FakeClock.h"

namespace town::test {
namespace {

// The clock stands at this second for a whole test. Working sets start_time ten seconds before it
// and complete_time left seconds after it: with left 300 a task is due at 1'700'000'300, with left
// 0 it is due right now.
constexpr int64_t kNow = 1'700'000'000;

// The strip's scene object lives in the engine's scene; the tasks run on a standing UTC clock.
class KXGUICharacterArrowListTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Clock::SetSource(utc_);
        utc_->SetUnixSeconds(kNow);
        game_->taskManager = std::make_shared<TaskManager>();
        // The session must have its game, and the game its task manager, before a test body runs:
        // Working adds to that manager, and Fill hands this session to the strip.
        session_.SetTheGame(game_);
        object_ = platform::SceneObject::Create("strip");
        list_ = object_->AddComponent<KXGUICharacterArrowList>();
    }
    void TearDown() override {
        session_.SetTheGame(nullptr);
        // The fixture's own references to the scene object and the strip are dropped before the
        // base class tears down, so neither is held past that step.
        object_.reset();
        list_.reset();
        EngineFixture::TearDown();
        // The clock source is set through a static call and would stay in place for the next test,
        // so it is taken back once everything else is down.
        platform::Clock::SetSource(nullptr);
    }

    // A task of the resident, due in left seconds; walking there while walking is set.
    std::shared_ptr<Task> Working(int32_t resident, int64_t left, bool walking = false) {
        DictPtr saved = Json::Parse(R"({"target_did":-1,"partner_did":-1,"micro_event_did":-1,
            "active_quest_did":-1,"quest_unlock_did":-1,"min_level":0,"target_type":"building",
            "source_unit_required_costume":-1,"partner_unit_required_costume":-1,"task_type":2,
            "quest_relock_did":-1,"quest_re_unlock_did":-1,"upgrade_building_did":-1,
            "duration":600,"repeatable":true,"paytable_reward_icon":"n/a"})")
                            .AsDictionary();
        // The task's own id is derived from the resident's, 701 for resident 201, so one task per
        // resident gives ids that do not collide.
        saved->Set("did", 500 + resident);
        saved->Set("source_did", resident);
        saved->Set("start_time", kNow - 10);
        saved->Set("complete_time", kNow + left);
        auto task = std::make_shared<Task>(nullptr, saved, true);
        // The walking flag is set before the manager receives the task, so it is already right
        // when the strip first looks.
        task->m_bMovingToTarget = walking;
        game_->taskManager->AddActiveTask(*game_, task, true);
        return task;
    }
    void Fill(std::vector<int32_t> residents, int32_t selectedId, std::vector<int32_t> ignored) {
        auto items = std::make_shared<KXGUIArrowList::ListItems>();
        // An item's id is the resident's id, the same number Working stores as source_did. That is
        // what lets a strip entry be matched with a task.
        for (int32_t did : residents) items->emplace_back(did, "portrait.png", false);
        // The selection is passed as a resident's id, not as a position; the strip keeps the
        // position in m_nSelectedListItemIndex.
        list_->SetData(&session_, items, selectedId,
                       std::make_shared<std::vector<int32_t>>(std::move(ignored)), nullptr,
                       nullptr);
    }
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> ids;
        for (const auto& item : *list_->m_pListItems) ids.push_back(item.m_nID);
        return ids;
    }

    std::shared_ptr<FakeClock> utc_ = std::make_shared<FakeClock>();
    std::shared_ptr<Game> game_ = std::make_shared<Game>();
    Session session_;
    platform::SceneObjectPtr object_;
    std::shared_ptr<KXGUICharacterArrowList> list_;
};

TEST_F(KXGUICharacterArrowListTest, EndedTasksDropOutAndArrivalsBecomeSelectable) {
    Working(201, 300);
    Working(202, 0);  // ready to collect: its work here is over
    auto walker = Working(203, 300, true);
    Fill({201, 202, 203}, 202, {203});
    // Of 201, 202 and 203, the selected 202 stands at index 1.
    ASSERT_EQ(list_->m_nSelectedListItemIndex, 1);

    list_->GUIUpdate();
    EXPECT_EQ(Shown(), (std::vector<int32_t>{201, 203}));
    EXPECT_EQ(list_->m_nNumListItems, 2);
    // With 202 gone, 203 moves up to index 1, but the selection goes back to 201 at index 0.
    EXPECT_EQ(list_->m_nSelectedListItemIndex, 0);
    EXPECT_EQ(*list_->m_pIgnoreListItemIDs, std::vector<int32_t>{203});

    // The manager was given this same task object, so changing the flag here is enough for the
    // next update to take 203 off the ignored ids.
    walker->m_bMovingToTarget = false;
    list_->GUIUpdate();
    EXPECT_TRUE(list_->m_pIgnoreListItemIDs->empty());
    EXPECT_EQ(Shown(), (std::vector<int32_t>{201, 203}));

    // Every task over: nobody is left.
    game_->taskManager = std::make_shared<TaskManager>();
    list_->GUIUpdate();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(list_->m_nNumListItems, 0);
    // An empty strip also has index 0, so the index alone does not tell whether a resident is
    // selected; the item count does.
    EXPECT_EQ(list_->m_nSelectedListItemIndex, 0);
}

TEST_F(KXGUICharacterArrowListTest, WithoutASessionNothingChanges) {
    // Resident 201 has no task here, so an update with a session would drop it, as the last step
    // of the test above does. It stays only because the update leaves the list alone without a
    // session.
    Fill({201}, 201, {});
    list_->m_pSession = nullptr;
    list_->GUIUpdate();
    EXPECT_EQ(Shown(), std::vector<int32_t>{201});
}

}  // namespace
}  // namespace town::test
