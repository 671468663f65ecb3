// The building states that hold and pay out a task resident's match bonus ("task_feed",
// "task_feed_collecting") on the demo town with the task fixture sheets: what they show, the
// strip they offer, what a tap records, and their failures.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "session/modes/RotateControl.h"
#include "session/modes/SellControl.h"
#include "session/modes/StashControl.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/StateSprite.h"
#include "support/TellingFood.h"
#include "support/TestStates.h"
#include "world/behaviours/ResidentTownFixture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Task dids of the fixture sheet: the Baker visits the House; the Gardener guards it, knocks at
// it (its display state "knocked") or idles about with no target.
constexpr int32_t kVisit = 510;
constexpr int32_t kGuard = 520;
constexpr int32_t kKnock = 530;
constexpr int32_t kIdleAbout = 501;
constexpr int32_t kBakery = 20;

class BuildingTaskFeedTest : public ResidentTownFixture {
  protected:
    std::vector<std::string> ExtraSheets() const override {
        return {"tests/world/behaviours/fixtures/tasks/Tasks.csv",
                "tests/world/behaviours/fixtures/tasks/ItemIdentities.csv"};
    }
    void SetUp() override {
        ResidentTownFixture::SetUp();
        sounds_swap_.emplace(TheGame().services.sounds,
                             std::make_unique<RecordingSounds>(
                                 [this](const std::string& id, float) { sounds.push_back(id); }));
        const auto submit = World().ModifyGameStateSimulated;
        World().ModifyGameStateSimulated =
            [this, submit](Simulated& object, const std::shared_ptr<PersistedSimulatedAction>& r) {
                records.push_back(r->ToDict());
                if (submit) submit(object, r);
            };
        // Pictures with the states the building shows, so the test reads them back.
        const auto house = EntityManager::GetBlueprint(EntityType::BUILDING, kHouse, true);
        Lay(house, "display", StateSprite({"default", "produced", "knocked"}));
        for (const char* bubble : {"thought_display", "thought_item_bubble_display"})
            Lay(house, bubble,
                StateSprite({"default", "produced", "bonus_ready", "bonus_collect"}));
        Lay(house, "thought_item_bubble_display.position_offset", Value());
    }
    void TearDown() override {
        PutBack();
        sounds_swap_.reset();
        ResidentTownFixture::TearDown();
    }
    // Sets a blueprint key until PutBack (at the latest when the test ends).
    void Lay(const std::shared_ptr<Blueprint>& print, const std::string& key, Value value) {
        std::optional<Value> shipped;
        if (print->Invariable().ContainsKey(key)) shipped = print->Invariable().Item(key);
        shipped_.push_back({print, key, std::move(shipped)});
        print->Invariable().SetItem(key, std::move(value));
    }
    void PutBack() {
        for (auto laid = shipped_.rbegin(); laid != shipped_.rend(); ++laid) {
            if (laid->value)
                laid->print->Invariable().SetItem(laid->key, *laid->value);
            else
                laid->print->Invariable().Remove(laid->key);
        }
        shipped_.clear();
    }

    // A resident in the world that only holds its data (its own states are not under test).
    Simulated& Parked(int32_t did, const std::string& label, const RewardPtr& bonus) {
        Simulated& resident =
            *World().CreateSimulated(ResidentEntityOf(did, label), &parked_, {100, 100});
        resident.GetEntity<ResidentEntity>()->SetMatchBonus(bonus);
        return resident;
    }
    // A running task of the sheet aimed at the target, started now.
    TaskPtr Start(int32_t did, std::optional<Identity> target) {
        auto task = std::make_shared<Task>(&TheGame(), did, Now(), std::move(target));
        TheGame().taskManager->AddActiveTask(TheGame(), task, false);
        return task;
    }
    static RewardPtr Coins(int32_t amount) {
        return Reward::FromDict(
            Json::Parse(R"({"resources":{"3":)" + std::to_string(amount) + "}}").AsDictionary());
    }
    static std::string BuildingStateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    static std::string Shown(const Simulated& simulated) {
        return simulated.GetDisplayState().value_or("-");
    }
    static std::string Thought(const Simulated& simulated) {
        return simulated.ThoughtDisplayController()
                   ? simulated.ThoughtDisplayController()->GetDisplayState().value_or("-")
                   : "<no bubble>";
    }
    void Enter(Simulated& building, const char* state) {
        building.ClearPendingCommands();
        building.EnterInitialState(EntityManager::BuildingActions->at(state).get(), World());
    }
    void BonusFrom(Simulated& building, int32_t source) {
        World().Router().Send(BonusRewardCommand::Create(Identity::Null(), building.Id(), source));
        Steps();
    }
    std::string Codes() const {
        std::string out;
        for (const DictPtr& record : records)
            out += (out.empty() ? "" : " ") + record->Get("type").AsString();
        return out;
    }
    size_t Drops() {
        ItemDropManager& drops = *TheGame().dropManager;
        return drops.ItemDrops().size() + drops.PendingItemDrops().size();
    }

    std::vector<std::string> sounds;
    std::vector<DictPtr> records;

  private:
    WaitingState parked_{"parked"};
    std::optional<ScopedService<SoundService>> sounds_swap_;
    struct Laid {
        std::shared_ptr<Blueprint> print;
        std::string key;
        std::optional<Value> value;
    };
    std::vector<Laid> shipped_;
};

// Announced, the bonus waits on the building; a tap drops it there, records "cmb" for the
// resident with the building's drop data, rests 1 s and goes back through "reflecting".
TEST_F(BuildingTaskFeedTest, ATapPaysTheBonusOutAtTheBuilding) {
    Simulated& house = House();
    Simulated& baker = Parked(kBaker, "baker", Coins(12));
    Steps(2);
    const std::string ordinary = BuildingStateOf(house);
    sounds.clear();
    BonusFrom(house, kBaker);
    EXPECT_EQ(BuildingStateOf(house), "task_feed");
    EXPECT_EQ(house.GetEntity<BuildingEntity>()->TaskSourceFeedDID(), kBaker);
    EXPECT_EQ(Shown(house), "default");
    EXPECT_EQ(Thought(house), "bonus_ready");
    EXPECT_TRUE(house.SimulatedQueryable());
    const InteractionState& strip = house.InteractionState();
    EXPECT_TRUE(strip.IsEditable());
    EXPECT_TRUE(strip.IsGrabbable());
    EXPECT_FALSE(strip.IsSelectable());
    EXPECT_TRUE(strip.HasClickCommandFunctionality());
    EXPECT_FALSE(strip.SelectedTransition());
    EXPECT_EQ(sounds, (std::vector<std::string>{"MatchBonus_Ready"}));

    const size_t drops = Drops();
    Send(house, Command::TYPE::CLICKED);
    Steps();
    EXPECT_EQ(BuildingStateOf(house), "task_feed_collecting");
    EXPECT_EQ(sounds.back(), "MatchBonus_Open");
    EXPECT_FALSE(baker.GetEntity<ResidentEntity>()->MatchBonus());
    EXPECT_GT(Drops(), drops);
    ASSERT_EQ(Codes(), "cmb");
    EXPECT_EQ(records[0]->Get("target").AsString(), "baker");
    EXPECT_EQ(Json::Write(records[0]->Get("match_bonus")), Json::Write(Value(Coins(12)->ToDict())));
    EXPECT_EQ(records[0]->Get("entityId").AsString(), "house");
    EXPECT_TRUE(records[0]->ContainsKey("dropID"));
    EXPECT_EQ(Thought(house), "bonus_collect");
    EXPECT_FALSE(strip.IsEditable() || strip.IsGrabbable() || strip.IsSelectable() ||
                 strip.HasClickCommandFunctionality());

    // A tap meanwhile changes nothing; the COMPLETE comes 1 s on.
    Send(house, Command::TYPE::CLICKED);
    Run(0.5);
    EXPECT_EQ(BuildingStateOf(house), "task_feed_collecting");
    Run(1.0);
    EXPECT_EQ(BuildingStateOf(house), ordinary);
    EXPECT_EQ(Codes(), "cmb");
}

// The bonus comes from the first world object of the source did; seasonal-games currency in it
// is told to the backend for that resident, and only when the content has such a currency.
TEST_F(BuildingTaskFeedTest, TheFirstResidentOfTheDidPaysAndSeasonalCurrencyIsTold) {
    const int32_t seasonal = ResourceManager::QUIBBLY_GAMES_CURRENCY;
    std::vector<std::string> told;
    ScopedService<ReportService> food(
        TheGame().services.reports,
        std::make_unique<TellingFood>(TheGame(), [&told](int32_t amount, int32_t did) {
            told.push_back(std::to_string(amount) + " for " + std::to_string(did));
        }));
    struct Case {
        const char* name;
        int32_t seasonalCurrency;
        const char* bonus;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"paid in the seasonal currency",
         ResourceManager::XP,
         R"({"resources":{"3":2,"5":4}})",
         {"4 for 202"}},
        {"without it", ResourceManager::XP, R"({"resources":{"3":2}})", {}},
        {"no seasonal currency in the content", -1, R"({"resources":{"3":2,"5":4}})", {}},
    };
    Simulated& house = House();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager::QUIBBLY_GAMES_CURRENCY = c.seasonalCurrency;
        told.clear();
        const RewardPtr bonus = Reward::FromDict(Json::Parse(c.bonus).AsDictionary());
        Simulated& first = Parked(kBaker, "first" + std::to_string(++n), bonus);
        Simulated& second = Parked(kBaker, "second" + std::to_string(n), Coins(1));
        Steps(2);
        BonusFrom(house, kBaker);
        Send(house, Command::TYPE::CLICKED);
        Steps();
        EXPECT_FALSE(first.GetEntity<ResidentEntity>()->MatchBonus());
        EXPECT_TRUE(second.GetEntity<ResidentEntity>()->MatchBonus());
        EXPECT_EQ(told, c.told);
        Run(1.5);
        World().RemoveSimulated(first);
        World().RemoveSimulated(second);
    }
    ResourceManager::QUIBBLY_GAMES_CURRENCY = seasonal;
}

TEST_F(BuildingTaskFeedTest, ATapWithoutASourceBonusRecordsNothing) {
    struct Case {
        const char* name;
        int32_t source;
        const char* line;
    };
    const Case cases[] = {
        {"no world object of the did", 999,
         "Building.TaskFeedState.CollectAndRecordRewards - no source resident 999"},
        {"the source holds no bonus", kBaker,
         "Building.TaskFeedState.CollectAndRecordRewards - dropResults is null"},
    };
    Simulated& house = House();
    Parked(kBaker, "baker", nullptr);
    Steps(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        log_->ClearLines();
        BonusFrom(house, c.source);
        ASSERT_EQ(BuildingStateOf(house), "task_feed");
        Send(house, Command::TYPE::CLICKED);
        Steps();
        EXPECT_EQ(BuildingStateOf(house), "task_feed_collecting");
        EXPECT_TRUE(log_->Contains(LogLevel::Error, c.line));
        EXPECT_EQ(Codes(), "");
        Run(1.5);
        EXPECT_NE(BuildingStateOf(house), "task_feed_collecting");
    }
}

// A building whose task resident still holds a bonus (after a reload, say) goes back to
// "task_feed" when it enters its ordinary states; without the bonus it stays in them.
TEST_F(BuildingTaskFeedTest, AnOrdinaryStateHandsAPendingBonusBackToTheBuilding) {
    Simulated& house = House();
    Simulated& baker = Parked(kBaker, "baker", nullptr);
    Start(kVisit, house.Id());
    Steps(2);
    const std::string ordinary = BuildingStateOf(house);
    ASSERT_NE(ordinary, "task_feed");
    baker.GetEntity<ResidentEntity>()->SetMatchBonus(Coins(5));
    Enter(house, "reflecting");
    Steps(3);
    EXPECT_EQ(BuildingStateOf(house), "task_feed");
    EXPECT_EQ(house.GetEntity<BuildingEntity>()->TaskSourceFeedDID(), kBaker);

    baker.GetEntity<ResidentEntity>()->SetMatchBonus(nullptr);
    Enter(house, "reflecting");
    Steps(3);
    EXPECT_EQ(BuildingStateOf(house), ordinary);
}

// An activate task standing at the building keeps its display state on through both states,
// and the building returns to "default" once the task leaves.
TEST_F(BuildingTaskFeedTest, AnActivateTaskAtTheBuildingKeepsItsDisplayState) {
    Simulated& house = House();
    Parked(kBaker, "baker", Coins(3));
    Parked(kGardener, "gardener", nullptr);
    Steps(2);
    const TaskPtr knock = Start(kKnock, house.Id());
    knock->m_bAtTarget = true;
    BonusFrom(house, kBaker);
    ASSERT_EQ(BuildingStateOf(house), "task_feed");
    EXPECT_EQ(Shown(house), "knocked");
    EXPECT_EQ(knock->m_sTargetPrevDisplayState, "default");
    knock->m_sTargetPrevDisplayState = std::nullopt;
    Send(house, Command::TYPE::CLICKED);
    Steps();
    ASSERT_EQ(BuildingStateOf(house), "task_feed_collecting");
    EXPECT_EQ(Shown(house), "knocked");
    EXPECT_EQ(knock->m_sTargetPrevDisplayState, "default");

    // Not yet at the target: the building shows "default".
    Run(1.5);
    knock->m_bAtTarget = false;
    BonusFrom(house, kBaker);
    ASSERT_EQ(BuildingStateOf(house), "task_feed");
    EXPECT_EQ(Shown(house), "default");
}

// The strip of a building holding a bonus: stash and sell barred while the building or one of
// its residents is on a task, with the task's reason unless content or stashing gave one.
TEST_F(BuildingTaskFeedTest, TheStripNamesWhyStashAndSellAreBarred) {
    struct Case {
        const char* name;
        bool bakery;  // a building whose content forbids selling it; else the House
        std::optional<int32_t> task;
        bool aimedAtBuilding;
        bool stashable;
        bool stashEnabled;
        const char* stashError;
        bool sellEnabled;
        const char* sellError;
    };
    const Case cases[] = {
        {"a task aimed at the building", false, kGuard, true, true, false,
         "!!CANNOT_STOW_TASK_BUILDING", false, "!!CANNOT_SELL_TASK_BUILDING"},
        {"a resident on a task", false, kIdleAbout, false, true, false,
         "!!CANNOT_STOW_TASK_RESIDENT", false, "!!CANNOT_SELL_TASK_RESIDENT"},
        {"a content sell error", true, kGuard, true, true, false, "!!CANNOT_STOW_TASK_BUILDING",
         false, "!!CANNOT_SELL_BAKERY"},
        {"not stashable", false, kGuard, true, false, false, "!!CANNOT_STOW_PRODUCTION", false,
         "!!CANNOT_SELL_TASK_BUILDING"},
        {"none of these", false, std::nullopt, false, true, true, "", true, ""},
        {"none, not stashable", false, std::nullopt, false, false, false,
         "!!CANNOT_STOW_PRODUCTION", true, ""},
    };
    Parked(kGardener, "gardener", nullptr);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string label = "b" + std::to_string(++n);
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING,
                                                      c.bakery ? kBakery : kHouse, &id, true);
        entity->Variable().SetItem("activatedTime", Now() - 100);
        Simulated& building =
            *Simulated::Building::Load(entity, World(), {300.0f + 40 * n, 200}, false, Now());
        Lay(EntityManager::GetBlueprint(EntityType::BUILDING, entity->DefinitionId(), true),
            "stashable", c.stashable);
        if (c.task) Start(*c.task, c.aimedAtBuilding ? std::optional<Identity>(id) : std::nullopt);
        Enter(building, "task_feed");

        ControlSetPtr controls = building.InteractionState().Controls();
        ASSERT_TRUE(controls);
        std::vector<std::string> tokens;
        for (const auto& control : *controls)
            tokens.push_back(std::dynamic_pointer_cast<BaseControlBinding>(control)->Token());
        EXPECT_EQ(tokens,
                  (std::vector<std::string>{"Stash", "Sell", "Accept", "Rotate", "Reject"}));
        auto stash = std::dynamic_pointer_cast<Session::StashControl>((*controls)[0]);
        auto sell = std::dynamic_pointer_cast<Session::SellControl>((*controls)[1]);
        auto rotate = std::dynamic_pointer_cast<Session::RotateControl>((*controls)[3]);
        EXPECT_EQ(stash->isEnabled, c.stashEnabled);
        EXPECT_EQ(stash->stashError, c.stashError);
        EXPECT_EQ(sell->isEnabled, c.sellEnabled);
        EXPECT_EQ(sell->sellError, c.sellError);
        EXPECT_EQ(rotate->isEnabled, building.GetEntity<BuildingEntity>()->Flippable());

        PutBack();
        if (c.task) TheGame().taskManager->RemoveActiveTask(*c.task);
    }
}

}  // namespace
}  // namespace town::test
