// Crafting in the demo Bakery (did 20) with the values of fixtures/craft_bakery.json: two
// slots, Bread (recipe 1001) in 100 s, {"2":7} to rush, a ready sound now and a beat 0.5 s later.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftStartAction.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/NotImplementedException.h"
#include "foundation/ReadWriteIndexer.h"
#include "gamestate/Game.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "platform/services/FileSystem.h"
#include "support/AnalyticsRecord.h"
#include "support/LogCapture.h"
#include "support/RecordingNotifications.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ServiceDouble.h"
#include "support/StubTasks.h"
#include "support/TownScript.h"
#include "world/behaviours/BuildingCraftingStates.h"
#include "world/behaviours/BuildingReports.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/commands/DelegateClickCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {
namespace {

constexpr int32_t kBread = 101;
constexpr int32_t kRecipe = 1001;

class BuildingCraftingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        script_ = std::make_unique<TownScript>(
            Json::Parse(R"({"player":"p","files":{"game.json":)"
                        R"("tests/world/behaviours/fixtures/bakery_town_game.json"},)"
                        R"("steps":[{"at":0,"do":"game"}]})")
                .AsDictionary());
        script_->Run();
        const std::optional<std::string> text = platform::FileSystem::ReadAllText(
            std::string(TOWN_SOURCE_DIR) + "/tests/world/behaviours/fixtures/craft_bakery.json");
        ASSERT_TRUE(text);
        values_ = Json::Parse(*text).AsDictionary();
        CraftingRecipe& recipe = Recipe();
        shippedRecipe_ = recipe;
        recipe.craftTime = MVUtils::LoadUlong(values_, "craft_time", 0);
        recipe.rushCost = Cost::FromDict(MVUtils::LoadDict(values_, "rush_cost"));
        recipe.readySoundImmediate = MVUtils::LoadString(values_, "ready_sound_immediate");
        recipe.readySoundBeat = MVUtils::LoadString(values_, "ready_sound_beat");
        recipe.beatLength = MVUtils::LoadFloat(values_, "beat_length");
        ReadWriteIndexer& invariable = Print()->Invariable();
        for (const char* key : kKeys) {
            Value value;
            shippedPrint_.push_back(invariable.TryGetValue(key, value) ? std::optional(value)
                                                                       : std::nullopt);
        }

        // Every record the world hands to the game, by code.
        Simulation& world = World();
        auto modify = world.ModifyGameStateSimulated;
        world.ModifyGameStateSimulated =
            [this, modify](Simulated& simulated,
                           const std::shared_ptr<PersistedSimulatedAction>& record) {
                records_.push_back(record);
                modify(simulated, record);
            };
        tasks_ = PutDouble<StubTasks>(TheGame().services.tasks, TheGame());
        auto heard = [this](const std::string& id, float delay) {
            sounds_.emplace_back(id, delay);
        };
        sounds_swap_.emplace(TheGame().services.sounds,
                             std::make_unique<RecordingSounds>(heard, heard));
        TheGame().services.notifications = std::make_unique<RecordingNotifications>(
            [this](const std::string& label) { cancelled_.push_back(label); });
        log_ = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        sounds_swap_.reset();
        Recipe() = shippedRecipe_;
        ReadWriteIndexer& invariable = Print()->Invariable();
        for (size_t i = 0; i < shippedPrint_.size(); ++i) {
            if (shippedPrint_[i])
                invariable.SetItem(kKeys[i], *shippedPrint_[i]);
            else if (invariable.ContainsKey(kKeys[i]))
                invariable.Remove(kKeys[i]);
        }
        shippedPrint_.clear();
        records_.clear();
    }
    static constexpr const char* kKeys[] = {"crafted_icon"};
    static std::shared_ptr<Blueprint> Print() {
        return EntityManager::GetBlueprint(EntityType::BUILDING, 20, true);
    }
    CraftingRecipe& Recipe() { return *TheGame().craftManager->GetRecipeById(kRecipe); }

    Game& TheGame() { return script_->TheGame(); }
    Simulation& World() { return *TheGame().simulation; }
    CraftingManager& Crafts() { return *TheGame().craftManager; }
    // An opened Bakery "b1" with the fixture's slots, listed in the saved game.
    Simulated& Bakery() {
        const Identity id("b1");
        EntityPtr entity = TheGame().entities->Create(EntityType::BUILDING, 20, &id, true);
        DictPtr entry = Dictionary::Create();
        entry->Set("label", "b1");
        entry->Set("did", 20);
        Farm()->Get("buildings").AsList()->Add(entry);
        Simulated& bakery = *World().CreateSimulated(
            entity, EntityManager::BuildingActions->at("active").get(), platform::Vector2(40, 40));
        bakery.GetEntity<BuildingEntity>()->SetSlots(MVUtils::LoadInt(values_, "crafting_slots"));
        bakery.FirstAnimate(World());
        Steps(2);
        return bakery;
    }
    // The crafting mode's start of a recipe in the lowest free slot, done in `seconds`; a
    // recipe the content lacks pays one Bread.
    int32_t Start(Simulated& bakery, uint64_t seconds, int32_t recipeId = kRecipe) {
        const auto entity = bakery.GetEntity<BuildingEntity>();
        const int32_t slot = Crafts().GetNextSlot(bakery.Id(), entity->Slots());
        RewardPtr reward = std::make_shared<Reward>();
        (*reward->ResourceAmounts())[kBread] = 1;
        if (Crafts().ContainsRecipe(recipeId))
            reward = Recipe().rewardDefinition->GenerateReward(World(), true, false);
        World().Router().Send(CraftCommand::Create(bakery.Id(), bakery.Id()));
        const uint64_t ready = MVUtils::EpochTime() + seconds;
        EXPECT_TRUE(Crafts().AddCraftingInstance(
            std::make_shared<CraftingInstance>(bakery.Id(), slot, ready, recipeId, reward)));
        TheGame().ModifyGameStateSimulated(
            bakery, std::make_shared<CraftStartAction>(bakery.Id(), reward, recipeId,
                                                       std::make_shared<Cost>(), ready, slot));
        World().Router().Send(CraftedCommand::Create(bakery.Id(), bakery.Id(), slot), seconds);
        return slot;
    }
    void Send(CommandPtr command) { World().Router().Send(std::move(command)); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Simulate(script_->Town().TheSession());
    }
    void Advance(double seconds) { script_->Town().Clock().Advance(seconds); }
    static std::string StateOf(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::BuildingActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    DictPtr Farm() { return MVUtils::LoadDict(TheGame().gameState, "farm"); }
    size_t Count(const ListPtr& list) { return list ? list->Count() : 0; }
    size_t Pickups() { return Count(MVUtils::TryLoadList(Farm(), "drop_pickups", ListKind::Any)); }
    size_t SavedCrafts() { return Count(MVUtils::TryLoadList(Farm(), "crafts", ListKind::Any)); }
    std::vector<std::shared_ptr<PersistedSimulatedAction>> Recorded(const std::string& code) {
        std::vector<std::shared_ptr<PersistedSimulatedAction>> found;
        for (const auto& record : records_)
            if (record->Type() == code) found.push_back(record);
        return found;
    }
    static int32_t Goods(const Simulated& bakery, int32_t did) {
        const RewardPtr goods = bakery.GetEntity<BuildingEntity>()->CraftRewards();
        if (!goods) return 0;
        const auto found = goods->ResourceAmounts()->find(did);
        return found == goods->ResourceAmounts()->end() ? 0 : found->second;
    }
    int32_t Amount(int32_t did) { return TheGame().resourceManager->Query(did); }
    size_t Errors(const std::string& text) {
        size_t count = 0;
        for (const std::string& line : log_->Texts(platform::LogLevel::Error))
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }
    // Steps until the building leaves its state or the steps run out.
    void StepsUntilNot(const Simulated& bakery, const std::string& state, int most = 10) {
        for (int i = 0; i < most && StateOf(bakery) == state; ++i) Steps(1);
    }

    std::unique_ptr<TownScript> script_;
    std::unique_ptr<LogCapture> log_;
    DictPtr values_;
    CraftingRecipe shippedRecipe_;
    std::vector<std::optional<Value>> shippedPrint_;
    std::vector<std::shared_ptr<PersistedSimulatedAction>> records_;
    std::vector<std::pair<std::string, float>> sounds_;
    std::vector<std::string> cancelled_;
    StubTasks* tasks_ = nullptr;
    std::optional<ScopedService<SoundService>> sounds_swap_;
};

// Both CRAFTED arrive in one step and are taken one a step: the first leaves "craftcycling"
// with a craft still running, the second completes the other slot and ends in "crafted" with
// both rewards summed; each slot records "cf", which empties farm "crafts".
TEST_F(BuildingCraftingTest, TwoSlotsDueInOneStepEndCraftedWithTheRewardsSummed) {
    Simulated& bakery = Bakery();
    Start(bakery, 100);
    Start(bakery, 100);
    Steps(3);
    ASSERT_EQ(StateOf(bakery), "crafting");
    ASSERT_EQ(SavedCrafts(), 2u);
    Advance(100);
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "craftcycling");
    EXPECT_TRUE(Crafts().Crafting(bakery.Id()));
    Steps(3);
    EXPECT_EQ(StateOf(bakery), "crafted");
    EXPECT_EQ(Recorded("cf").size(), 2u);
    EXPECT_EQ(Goods(bakery, kBread), 2);
    EXPECT_EQ(SavedCrafts(), 0u);
    EXPECT_FALSE(Crafts().Crafting(bakery.Id()));
}

// A CRAFTED for a slot already completed records nothing and keeps the goods.
TEST_F(BuildingCraftingTest, AStaleCraftedOnlyRefreshesTheDisplay) {
    Simulated& bakery = Bakery();
    const int32_t first = Start(bakery, 10);
    Start(bakery, 100);
    Steps(3);
    Advance(10);
    Steps(2);
    ASSERT_EQ(StateOf(bakery), "craftcycling");
    ASSERT_EQ(Recorded("cf").size(), 1u);
    Send(CraftedCommand::Create(bakery.Id(), bakery.Id(), first));
    Steps(2);
    EXPECT_EQ(StateOf(bakery), "craftcycling");
    EXPECT_EQ(Recorded("cf").size(), 1u);
    EXPECT_EQ(Goods(bakery, kBread), 1);
}

// A CRAFTED whose craft is already gone (its "cf" replayed) completes nothing, and with no craft
// left it still sends COMPLETE: "crafted" with the goods as they were.
TEST_F(BuildingCraftingTest, ACraftedWithoutItsCraftStillEndsInCrafted) {
    Simulated& bakery = Bakery();
    const int32_t slot = Start(bakery, 100);
    Steps(3);
    ASSERT_EQ(StateOf(bakery), "crafting");
    Crafts().RemoveCraftingInstance(bakery.Id(), slot);
    Send(CraftedCommand::Create(bakery.Id(), bakery.Id(), slot));
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "craftcycling");
    StepsUntilNot(bakery, "craftcycling");
    EXPECT_EQ(StateOf(bakery), "crafted");
    EXPECT_TRUE(Recorded("cf").empty());
    EXPECT_EQ(Goods(bakery, kBread), 0);
}

// A task source with a match bonus for the building turns "crafting" into the task feed.
TEST_F(BuildingCraftingTest, ABonusSourceLeadsToTaskFeed) {
    Simulated& bakery = Bakery();
    tasks_->matchBonusSources = [](const Identity&) { return std::vector<int32_t>{401}; };
    Start(bakery, 100);
    Steps(3);
    EXPECT_EQ(StateOf(bakery), "task_feed");
}

// A recipe started while the goods wait keeps them; they drop only at the tap after the new
// craft is done, all together.
TEST_F(BuildingCraftingTest, CraftFromCraftedKeepsTheGoods) {
    Simulated& bakery = Bakery();
    Start(bakery, 10);
    Steps(3);
    Advance(10);
    StepsUntilNot(bakery, "crafting");
    StepsUntilNot(bakery, "craftcycling");
    ASSERT_EQ(StateOf(bakery), "crafted");
    Start(bakery, 10);
    Steps(2);
    EXPECT_EQ(StateOf(bakery), "craftcycling");
    EXPECT_EQ(Goods(bakery, kBread), 1);
    EXPECT_TRUE(Recorded("cc").empty());

    Advance(10);
    StepsUntilNot(bakery, "craftcycling");
    ASSERT_EQ(StateOf(bakery), "crafted");
    const size_t pickups = Pickups();
    Send(ClickedCommand::Create(Identity::Null(), bakery.Id()));
    Steps(2);
    EXPECT_EQ(StateOf(bakery), "active");
    ASSERT_EQ(Recorded("cc").size(), 1u);
    EXPECT_EQ(Pickups(), pickups + 1);
    EXPECT_EQ(Goods(bakery, kBread), 0);
}

// Without "crafted_icon" a building of two slots shows the experience icon in "crafted" and
// says why at each set-up; with one slot the goods' icon, and without goods the experience icon
// with the other error line.
TEST_F(BuildingCraftingTest, NoCraftedIconShowsExperienceAndSaysSoAtEachSetup) {
    Print()->Invariable().Remove("crafted_icon");
    Simulated& bakery = Bakery();
    Start(bakery, 10);
    Steps(3);
    Advance(10);
    StepsUntilNot(bakery, "crafting");
    StepsUntilNot(bakery, "craftcycling");
    ASSERT_EQ(StateOf(bakery), "crafted");
    const std::string line =
        "For buildings with multiple production slots, specify an override reward texture!";
    EXPECT_EQ(Errors(line), 1u);
    Simulated::Building::CraftedState::Setup(World(), bakery);
    EXPECT_EQ(Errors(line), 2u);
    const auto& xp = TheGame().resourceManager->Resources().at(ResourceManager::XP);
    ASSERT_TRUE(xp->GetResourceTexture());
    EXPECT_EQ(Simulated::Building::CraftedState::BubbleIcon(World(), bakery),
              xp->GetResourceTexture());

    // One slot: the goods' own icon, or without goods the experience icon and the other line.
    const auto entity = bakery.GetEntity<BuildingEntity>();
    entity->SetSlots(1);
    ASSERT_TRUE(entity->CraftRewards());
    EXPECT_EQ(Simulated::Building::CraftedState::BubbleIcon(World(), bakery),
              entity->CraftRewards()->ThoughtIcon());
    entity->ClearCraftingRewards();
    log_->ClearLines();
    EXPECT_EQ(Simulated::Building::CraftedState::BubbleIcon(World(), bakery),
              xp->GetResourceTexture());
    EXPECT_EQ(log_->Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Buildings that reach the crafted state should have "
                                       "CraftRewards set. How did you get here?"});
}

// 40 s of 100 left costs 40 % of {"2":7}, rounded up: 3. "rc" keeps the ready time from before
// the rush, the craft completes at once, its own CRAFTED is gone and "craft:b1" is cancelled.
TEST_F(BuildingCraftingTest, ARushWithFortyPercentLeftCostsThree) {
    Simulated& bakery = Bakery();
    const uint64_t ready = MVUtils::EpochTime() + 100;
    const int32_t slot = Start(bakery, 100);
    Steps(3);
    Advance(60);
    const int32_t gems = Amount(ResourceManager::HARD_CURRENCY);
    Send(RushCommand::Create(bakery.Id(), slot));
    Steps(1);
    EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), gems - 3);
    const auto rushes = Recorded("rc");
    ASSERT_EQ(rushes.size(), 1u);
    const DictPtr rush = rushes.front()->ToDict();
    EXPECT_EQ(MVUtils::LoadUlong(rush, "ready_time", 0), ready);
    EXPECT_EQ(Json::Write(rush->Get("cost")), R"({"2":3})");
    EXPECT_EQ(
        World().Router().CancelMatching(Command::TYPE::CRAFTED, bakery.Id(), bakery.Id(), nullptr),
        1);  // only the rush's own
    Send(CraftedCommand::Create(bakery.Id(), bakery.Id(), slot));
    StepsUntilNot(bakery, "rushingcraft");
    EXPECT_EQ(cancelled_, std::vector<std::string>{"craft:b1"});
    StepsUntilNot(bakery, "craftcycling");
    EXPECT_EQ(StateOf(bakery), "crafted");
    EXPECT_EQ(Recorded("cf").size(), 1u);
}

// A player short of the rush cost still gets the rush and its record; nothing is spent.
TEST_F(BuildingCraftingTest, AnUnpaidRushStillCompletesAndSpendsNothing) {
    Simulated& bakery = Bakery();
    const int32_t slot = Start(bakery, 100);
    Steps(3);
    TheGame().resourceManager->Spend(ResourceManager::HARD_CURRENCY,
                                     Amount(ResourceManager::HARD_CURRENCY) - 2, TheGame());
    Advance(60);
    Send(RushCommand::Create(bakery.Id(), slot));
    StepsUntilNot(bakery, "crafting");
    StepsUntilNot(bakery, "rushingcraft");
    StepsUntilNot(bakery, "craftcycling");
    EXPECT_EQ(StateOf(bakery), "crafted");
    EXPECT_EQ(Amount(ResourceManager::HARD_CURRENCY), 2);
    EXPECT_EQ(Recorded("rc").size(), 1u);
    EXPECT_EQ(Recorded("cf").size(), 1u);
}

// A rush that finds nothing to rush says why and stays put.
TEST_F(BuildingCraftingTest, ARushWithoutCommandOrCraftSaysWhy) {
    Simulated& bakery = Bakery();
    Start(bakery, 100);
    Steps(3);
    ASSERT_EQ(StateOf(bakery), "crafting");
    Send(RushCommand::Create(bakery.Id(), 1));
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "rushingcraft");
    EXPECT_EQ(Errors("RushingCraftState:Enter - instance is null"), 1u);
    EXPECT_TRUE(Recorded("rc").empty());

    bakery.command = nullptr;
    Simulated::Building::RushingCraft->Enter(World(), bakery);
    EXPECT_EQ(Errors("RushingCraftState:Enter - command is null"), 1u);
    try {
        Simulated::Building::RushingCraft->GetRushCost(World(), bakery);
        ADD_FAILURE() << "no failure";
    } catch (const NotImplementedException& failure) {
        EXPECT_STREQ(failure.what(),
                     "Get Rush Cost is currently not supported for Craft Buildings");
    }
}

// The ready sounds: the recipe's now and its beat after its beat length; recipes 1003 and
// 1000 also call "tomato_ready" and "lettuce_ready".
TEST_F(BuildingCraftingTest, TheReadySoundsAndTheBeatDelay) {
    using Sounds = std::vector<std::pair<std::string, float>>;
    struct Case {
        int32_t recipe;
        Sounds sounds;
    };
    for (const Case& c :
         {Case{kRecipe, {{"OvenDing", 0.0f}, {"OvenBeat", 0.5f}}},
          Case{1003, {{"tomato_ready", 0.0f}}}, Case{1000, {{"lettuce_ready", 0.0f}}}}) {
        SCOPED_TRACE(c.recipe);
        TearDown();
        SetUp();
        Simulated& bakery = Bakery();
        Start(bakery, 10, c.recipe);
        Steps(3);
        Advance(10);
        sounds_.clear();
        StepsUntilNot(bakery, "crafting");
        EXPECT_EQ(sounds_, c.sounds);
        EXPECT_EQ(Recorded("cf").size(), 1u);
    }
}

// A tap while another craft runs collects the waiting goods ("cc", a pickup) and goes back to
// "crafting".
TEST_F(BuildingCraftingTest, ACollectWhileCraftingRecordsItAndGoesBackToCrafting) {
    Simulated& bakery = Bakery();
    Start(bakery, 10);
    Start(bakery, 100);
    Steps(3);
    Advance(10);
    StepsUntilNot(bakery, "crafting");
    ASSERT_EQ(StateOf(bakery), "craftcycling");
    const size_t pickups = Pickups();
    sounds_.clear();
    Send(ClickedCommand::Create(Identity::Null(), bakery.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "craftcollect");
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "crafting");
    ASSERT_EQ(Recorded("cc").size(), 1u);
    EXPECT_EQ(Pickups(), pickups + 1);
    EXPECT_EQ(Goods(bakery, kBread), 0);
    EXPECT_EQ(sounds_, (std::vector<std::pair<std::string, float>>{{"PopResourceBubble", 0.0f}}));
}

// Of collected goods only amounts of at least 1 whose did is a known recipe are reported, by
// the recipe's name, and collected as the recipe's product (the demo's goods are products, not
// recipes, so the report is called here).
TEST_F(BuildingCraftingTest, CollectedGoodsThatAreRecipesAreReported) {
    Simulated& bakery = Bakery();
    RewardPtr goods = std::make_shared<Reward>();
    (*goods->ResourceAmounts())[kRecipe] = 2;
    (*goods->ResourceAmounts())[kBread] = 1;
    (*goods->ResourceAmounts())[1003] = 0;
    test::AnalyticsRecord record(false);
    BuildingReports::CraftCollected(World(), bakery, goods);
    EXPECT_EQ(record.StatData(),
              std::vector<std::string>{R"(item_craf_collected {"item_parent":{"name":"Bakery",)"
                                       R"("id":20,"category":"buildings"},"item_child":)"
                                       R"({"name":"Bread","id":1001,"category":"recipes"},)"
                                       R"("item_count":2})"});
    // The good collected is the recipe's product, Bread, not the recipe's own id.
    EXPECT_EQ(test::AnalyticsRecord::Events(),
              std::vector<std::string>{R"(itemCollected {"reward":{"rewardProducts":{"items":)"
                                       R"([{"name":"Bread","type":"craft","amount":2}]}}})"});
}

// An annex's tap makes the hub post itself for the play mode and pick its state again.
TEST_F(BuildingCraftingTest, AnAnnexTapPostsTheHubAndReflects) {
    Simulated& bakery = Bakery();
    // A request the play mode has not taken yet is replaced without a warning.
    script_->Town().TheSession().AddAsyncResponse("RequestEntityInterface", Value(1));
    log_->ClearLines();
    Send(DelegateClickCommand::Create(Identity("annex"), bakery.Id()));
    Steps(1);
    EXPECT_EQ(StateOf(bakery), "requesting_interface");
    Steps(3);
    EXPECT_EQ(StateOf(bakery), "active");
    const Value posted = script_->Town().TheSession().CheckAsyncRequest("RequestEntityInterface");
    ASSERT_TRUE(posted.IsObject());
    EXPECT_EQ(posted.AsObject<Simulated>().get(), &bakery);
    EXPECT_TRUE(log_->Texts(platform::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace town::test
