// Loading a saved game into the world: the steps, the saved object loaders and the slices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/PlayerInventory.h"
#include "platform/services/FileSystem.h"
#include "services/sync/GamestateMigrator.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/TestTown.h"
#include "world/grid/GridPosition.h"
#include "world/grid/Path.h"
#include "world/grid/Scene.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {
namespace {

constexpr uint64_t kNow = 1577836800;

const char* kTown = "tests/gamestate/fixtures/load/town.json";

std::string Source(const std::string& relative) {
    return platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) + "/" + relative)
        .value_or("");
}

class GameLoadTest : public ::testing::Test {
  protected:
    ~GameLoadTest() override {
        game_.reset();
        log_.reset();
    }

    // The text as the player's game.json, loaded as a cached game with a world, no step run.
    std::shared_ptr<Game> Load(const std::string& text) {
        WriteGame(text);
        int32_t status = 0;
        game_ = Game::LoadFromCache(player_, nullptr, town_->Loader(), status, nullptr);
        status_ = status;
        if (!game_) return nullptr;
        town_->TheSession().SetThePlayer(player_);
        town_->TheSession().SetTheGame(game_);
        game_->simulation =
            game_->MakeSimulation(game_->entities.get(), game_->terrain.get(), true);
        return game_;
    }

    void WriteGame(const std::string& text) {
        platform::FileSystem::CreateDirectory(Player::CACHE_ROOT() + "p");
        platform::FileSystem::WriteFileAtomic(*Player::PlayerCacheFile("p", "game.json"), text);
    }

    // Runs every loading step; the number of calls that returned false.
    int RunSteps() {
        game_->LoadSimulation(kNow);
        int calls = 0;
        while (!game_->IterateLoadSimulation()) ++calls;
        return calls;
    }

    // In any log: the platform's lines or the game's console and error logs.
    bool Logged(const std::string& text) const {
        for (const LogCapture::Line& line : log_->Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return LogCapture::ConsoleLog().find(text) != std::string::npos ||
               LogCapture::ErrorLog().find(text) != std::string::npos;
    }

    DictPtr Farm() const { return MVUtils::LoadDict(game_->gameState, "farm"); }
    Simulated* Find(const std::string& id) const {
        return game_->simulation->FindSimulated(Identity(id));
    }

    std::unique_ptr<TestTown> town_ = std::make_unique<TestTown>(0.1, kNow);
    std::unique_ptr<LogCapture> log_ = std::make_unique<LogCapture>();
    std::shared_ptr<Player> player_ = std::make_shared<Player>("p");
    std::shared_ptr<Game> game_;
    int32_t status_ = 0;
};

TEST_F(GameLoadTest, TheStepsRunOneACallAndBringTheTownIntoTheWorld) {
    ASSERT_TRUE(Load(Source(kTown)));
    EXPECT_EQ(status_, GamestateMigrator::STATUS_NO_MIGRATION_PERFORMED);
    EXPECT_EQ(RunSteps(), 26);
    EXPECT_TRUE(game_->IterateLoadSimulation());

    // Absent object lists are created empty; the counts and costumes get their empty forms.
    for (const char* key :
         {"micro_events", "tasks_v2", "vending", "landmarks", "wanderers", "costumes"})
        EXPECT_EQ(Json::Write(Farm()->Get(key)), "[]") << key;
    EXPECT_TRUE(Farm()->Get("task_completion_counts").IsDictionary());
    EXPECT_EQ(game_->taskManager->GetTaskCompletionCount(7), 3);  // "seven" is skipped

    // Placed buildings and debris stand in the world; the stashed Cottage is in the inventory
    // with its inactive resident; a resident whose home is nowhere is neither.
    EXPECT_NE(Find("00000000-0000-0000-0000-0000000000a1"), nullptr);
    EXPECT_NE(Find("00000000-0000-0000-0000-0000000000a3"), nullptr);
    EXPECT_NE(Find("00000000-0000-0000-0000-0000000000c1"), nullptr);
    EXPECT_EQ(Find("00000000-0000-0000-0000-0000000000a2"), nullptr);
    ASSERT_EQ(game_->inventory->GetItems().size(), 1u);
    const KXInventoryItem& stashed = game_->inventory->GetItems()[0];
    EXPECT_EQ(stashed.entity->Id().Describe(), "00000000-0000-0000-0000-0000000000a2");
    ASSERT_EQ(stashed.associatedEntities.size(), 1u);
    EXPECT_EQ(stashed.associatedEntities[0].first, 201);
    EXPECT_EQ(stashed.associatedEntities[0].second.Describe(),
              "00000000-0000-0000-0000-0000000000b1");
    EXPECT_EQ(Find("00000000-0000-0000-0000-0000000000b2"), nullptr);

    // A chest whose spawner is unknown is logged and left out of the world.
    EXPECT_TRUE(Logged("Game: Null Or Invalid Tressure Timing: no_such_spawner"));
    EXPECT_EQ(Find("00000000-0000-0000-0000-0000000000d1"), nullptr);
    // The same movie twice is unlocked once.
    EXPECT_EQ(game_->movieManager->UnlockedMovies().size(), 1u);
}

TEST_F(GameLoadTest, ACraftDueSendsItsCommandAtOnceAndALaterOneWhenReady) {
    ASSERT_TRUE(Load(Source(kTown)));
    game_->LoadSimulation(kNow);
    for (int step = 0; step < 5; ++step) game_->IterateLoadSimulation();  // to the crafts
    CommandRouter& router = game_->simulation->Router();
    EXPECT_EQ(router.QueuedCount(), 2u);
    router.Route();  // the due one leaves (its building is not in the world yet)
    EXPECT_EQ(router.QueuedCount(), 1u);
    town_->Clock().Advance(59);
    router.Route();
    EXPECT_EQ(router.QueuedCount(), 1u);
    town_->Clock().Advance(1);
    router.Route();
    EXPECT_EQ(router.QueuedCount(), 0u);
}

TEST_F(GameLoadTest, ResidentHungerTimesFarAheadOrPastBecomeNow) {
    ASSERT_TRUE(Load(Source(kTown)));
    RunSteps();
    struct Case {
        Value saved;
        uint64_t hungryAt;
    };
    const std::vector<Case> cases = {
        {Value(kNow - 5), kNow},
        {Value(kNow), kNow},
        {Value(kNow + 1'209'600), kNow + 1'209'600},
        {Value(kNow + 1'209'601), kNow},
        {Value("x"), kNow},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string label = "unit-" + std::to_string(n++);
        DictPtr entry =
            Json::Parse(R"({"did":201,"residence":"00000000-0000-0000-0000-0000000000a2",)"
                        R"("active":false})")
                .AsDictionary();
        entry->Set("label", label);
        entry->Set("feed_ready_time", c.saved);
        game_->LoadUnit(entry, kNow);
        EXPECT_EQ(
            game_->entities->GetEntity(Identity(label))->GetDecorator<ResidentEntity>()->HungryAt(),
            c.hungryAt)
            << Json::Write(c.saved);
    }

    // A wish without its expiry expires now, with a warning.
    DictPtr wishing = Json::Parse(R"({"did":201,"label":"wishing","active":false,)"
                                  R"("residence":"00000000-0000-0000-0000-0000000000a2",)"
                                  R"("wish_product_id":102})")
                          .AsDictionary();
    game_->LoadUnit(wishing, kNow);
    auto resident = game_->entities->GetEntity(Identity("wishing"))->GetDecorator<ResidentEntity>();
    EXPECT_EQ(resident->WishExpiresAt(), kNow);
    EXPECT_EQ(resident->FullnessLength(), 90u);
    EXPECT_TRUE(
        Logged("Did not find required field wish_expires_at using default of now instead."));
}

TEST_F(GameLoadTest, EdgeCasesOfTheLoad) {
    // Without farm.units the town still loads and the key is made empty.
    DictPtr state = Json::Parse(Source(kTown)).AsDictionary();
    MVUtils::LoadDict(state, "farm")->Remove("units");
    ASSERT_TRUE(Load(Json::Write(Value(state))));
    RunSteps();
    EXPECT_EQ(Json::Write(Farm()->Get("units")), "[]");

    // Nothing listed: the slices are done at once.
    EXPECT_TRUE(game_->IterateLoadExpansions());

    // A chest of the own town stands where its spawner puts it; a friend's town places none.
    const DictPtr chest =
        Json::Parse(R"({"did":501,"label":"chest","treasure_spawner_name":"time_to_spawn"})")
            .AsDictionary();
    Session::InFriendsGame(true);
    game_->LoadTreasure(chest, kNow);
    EXPECT_EQ(game_->entities->GetEntities().count(Identity("chest")), 0u);
    Session::InFriendsGame(false);
    game_->LoadTreasure(chest, kNow);
    EXPECT_NE(Find("chest"), nullptr);
}

TEST_F(GameLoadTest, AWandererThatWouldFleeStaysOutUnlessItsFlightIsOff) {
    ASSERT_TRUE(Load(Source(kTown)));
    RunSteps();
    game_->entities->LoadBlueprintsFromFile(
        std::string(TOWN_SOURCE_DIR) + "/tests/world/behaviours/fixtures/wanderers/wanderers.json");
    game_->entities->LoadBlueprintResources();
    struct Case {
        const char* entry;
        bool inWorld;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"did":901,"label":"visitor"})", true},
             {R"({"did":902,"label":"shy"})", false},
             {R"({"did":902,"label":"shy-off","disable_flee":false})", false},
             {R"({"did":902,"label":"shy-on","disable_flee":true,"hide_expires_at":1577836900})",
              true},
         }) {
        const DictPtr entry = Json::Parse(c.entry).AsDictionary();
        game_->LoadWanderer(entry, kNow);
        const std::string label = MVUtils::LoadString(entry, "label").value_or("");
        EXPECT_EQ(Find(label) != nullptr, c.inWorld) << c.entry;
        EXPECT_TRUE(game_->entities->GetEntity(Identity(label))
                        ->GetDecorator<ResidentEntity>()
                        ->Wanderer());
    }
}

TEST_F(GameLoadTest, UnreadableOrNewerGamesAreRefused) {
    WriteGame("{");
    int32_t status = 0;
    try {
        Game::LoadFromCache(player_, nullptr, town_->Loader(), status, nullptr);
        ADD_FAILURE() << "no JSON loaded";
    } catch (const AssertionException& e) {
        EXPECT_STREQ(e.what(), "Can't search for the key 'farm' in a null dictionary");
    }
    WriteGame("[]");
    EXPECT_THROW(Game::LoadFromCache(player_, nullptr, town_->Loader(), status, nullptr),
                 InvalidCastException);
    WriteGame(R"({"error":"new_user","farm":{}})");
    EXPECT_THROW(Game::LoadFromCache(player_, nullptr, town_->Loader(), status, nullptr),
                 InvalidOperationException);

    DictPtr newer = Json::Parse(Source(kTown)).AsDictionary();
    newer->Set("protocol_version", 3);
    EXPECT_EQ(Load(Json::Write(Value(newer))), nullptr);
    EXPECT_EQ(status_, GamestateMigrator::STATUS_CANNOT_MIGRATE_NEWER_PROTOCOL);
}

// The slot objects of the land not bought load in slices measured by the stopwatch: after each
// object, a call stops once more than 10 ms have passed since it began. The demo sheets put two
// debris and a landmark on slot 2; 22 more debris there make 25, enough to reach the limit.
TEST_F(GameLoadTest, SlotObjectsLoadInSlicesOfTenMilliseconds) {
    struct Case {
        int32_t tenthMsPerRead;  // the stopwatch advance a reading, in 0.1 ms
        std::vector<size_t> perCall;
    };
    // Exactly 10 ms is not more than 10 ms: at 1 ms an object a call loads 11.
    for (const Case& c : std::vector<Case>{
             {0, {25}},
             {5, {21, 4}},
             {10, {11, 11, 3}},
             {20, {6, 6, 6, 6, 1}},
             {60, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
             {100, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1}},
             // The call that loads the last object stops on the time; one more says done.
             {110, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
         }) {
        ASSERT_TRUE(Load(Source(kTown)));
        RunSteps();
        std::vector<TerrainSlotPtr> unbought = game_->terrain->UnpurchasedExpansionSlots();
        ASSERT_FALSE(unbought.empty());
        // The town's land for sale holds three objects; the first slot gets 22 rocks more.
        size_t objects = 0;
        for (const TerrainSlotPtr& forSale : unbought)
            objects += forSale->debris.size() + forSale->landmarks.size();
        ASSERT_EQ(objects, 3u);
        TerrainSlot& slot = *unbought.front();
        for (int extra = 0; extra < 22; ++extra) {
            TerrainSlotObject rock = slot.debris.front();
            rock.id.reset();
            slot.debris.push_back(rock);
        }
        // Each call's first reading is 0, so the elapsed time is exact.
        int32_t reads = 0;
        game_->loadStopwatch = [&reads, &c] { return (reads++) * c.tenthMsPerRead / 10000.0; };
        game_->LoadExpansions(kNow);
        std::vector<size_t> perCall;
        size_t before = game_->simulation->GetSimulateds().size();
        bool done = false;
        while (!done) {
            reads = 0;
            done = game_->IterateLoadExpansions();
            const size_t now = game_->simulation->GetSimulateds().size();
            perCall.push_back(now - before);
            before = now;
        }
        EXPECT_EQ(perCall, c.perCall) << c.tenthMsPerRead;
        // A fresh town for the next case: the entity registry keeps the loaded identities.
        game_.reset();
        log_.reset();
        town_.reset();
        town_ = std::make_unique<TestTown>(0.1, kNow);
        log_ = std::make_unique<LogCapture>();
    }
}

// The slot objects' footprints re-route the walkers once, after the last object, in a look at
// every object of its own that is spread over calls like the objects: a route crossing a rock of
// the land for sale restarts only after the last rock, whether the load is sliced or not.
TEST_F(GameLoadTest, SlotObjectsReRouteTheWalkersInOneLookAfterTheLastObject) {
    for (const bool sliced : {false, true}) {
        SCOPED_TRACE(sliced);
        ASSERT_TRUE(Load(Source(kTown)));
        RunSteps();
        TerrainSlot& slot = *game_->terrain->UnpurchasedExpansionSlots().front();
        // 200 rocks more, so that the look at every object takes several slices.
        for (int extra = 0; extra < 200; ++extra) {
            TerrainSlotObject rock = slot.debris.front();
            rock.id.reset();
            slot.debris.push_back(rock);
        }
        const TerrainSlotObject& rock = slot.debris.front();
        const GridPosition rockCell = Terrain::ComputeGridPosition(platform::Vector2(
            static_cast<float>(rock.position.col), static_cast<float>(rock.position.row)));
        Simulation& world = *game_->simulation;
        ASSERT_FALSE(world.GetSimulateds().empty());
        Simulated& walker = *world.GetSimulateds().front();
        auto route = std::make_shared<Path<GridPosition>>();
        route->Add(rockCell);
        route->Add(GridPosition(rockCell.row, rockCell.col + 3));
        route->Begin();
        walker.Variable().SetItem("path", Value::FromObject(route));
        walker.Variable().SetItem("pathGoal",
                                  Value::FromObject(std::make_shared<GridPosition>(rockCell)));

        int32_t reads = 0;
        if (sliced) {
            // A millisecond a reading against half a millisecond's slice: an object a call.
            game_->loadStopwatch = [&reads] { return (reads++) * 0.001; };
            game_->loadSliceSeconds = 0.0005;
        }
        const uint64_t visitsBefore = world.PathResetVisits();
        game_->LoadExpansions(kNow);
        size_t calls = 0;
        size_t restartedIn = 0;
        Value pathing;
        for (bool done = false; !done;) {
            reads = 0;
            done = game_->IterateLoadExpansions();
            ++calls;
            if (!restartedIn && walker.Variable().TryGetValue("pathing", pathing))
                restartedIn = calls;
        }
        const size_t objects = world.GetSimulateds().size();
        EXPECT_EQ(world.PathResetVisits() - visitsBefore, objects);
        // Sliced, 203 calls load an object each; the look then begins with the first object,
        // the walker, and goes on in calls of 64 objects.
        EXPECT_EQ(restartedIn, sliced ? 204u : 1u);
        EXPECT_EQ(calls, sliced ? 203 + (objects + 63) / 64 : 1);
        game_.reset();
        log_.reset();
        town_.reset();
        town_ = std::make_unique<TestTown>(0.1, kNow);
        log_ = std::make_unique<LogCapture>();
    }
}

TEST_F(GameLoadTest, TheFirstUpdateInSlicesLeavesTheWorldAsInOneCall) {
    // The loaded town after its first update: each object's state and place, the world's time,
    // the saved state and the records, as one text to compare.
    const auto firstUpdate = [this](bool sliced, int& calls) {
        EXPECT_TRUE(Load(Source(kTown)));
        RunSteps();
        game_->LoadExpansions(kNow);
        while (!game_->IterateLoadExpansions()) {
        }
        Simulation& world = *game_->simulation;
        calls = 1;
        int32_t reads = 0;
        if (sliced) {
            // A millisecond a reading against half a millisecond's slice: an object a call.
            game_->loadStopwatch = [&reads] { return (reads++) * 0.001; };
            game_->loadSliceSeconds = 0.0005;
            while (!world.IterateFirstUpdate(town_->TheSession())) {
                ++calls;
                reads = 0;
            }
            // Each object is animated, stepped and refiled in calls of its own, with the step's
            // start in a call of its own.
            EXPECT_GT(world.GetSimulateds().size(), 3u);
            EXPECT_EQ(static_cast<size_t>(calls), 3 * world.GetSimulateds().size() + 1);
            // Whole: a further call changes nothing.
            EXPECT_TRUE(world.IterateFirstUpdate(town_->TheSession()));
        } else {
            world.OnUpdate(town_->TheSession());
        }
        std::string text = "time " + std::to_string(world.Time()) + "\n";
        for (const std::shared_ptr<Simulated>& object : world.GetSimulateds())
            text += object->Id().Describe() + " " +
                    (object->Action() ? object->Action()->ToString() : "none") + " " +
                    std::to_string(object->Position().x) + "," +
                    std::to_string(object->Position().y) + "\n";
        // The scene's walk lists every object by its node and its place in the node's list.
        std::vector<Simulated*> filed;
        EXPECT_NE(world.Scene(), nullptr);
        if (town::Scene* scene = world.Scene()) {
            scene->Find(scene->root->box, filed);
            text += "filed";
            for (const Simulated* object : filed) text += " " + object->Id().Describe();
            scene->FindPlacementBlockers(scene->root->box, filed);
            text += "\nblocking";
            for (const Simulated* object : filed) text += " " + object->Id().Describe();
            text += "\n";
        }
        text += Json::Write(Value(game_->gameState)) + "\n";
        for (const DictPtr& record : PersistedActionBuffer::LoadActionList(*player_))
            text += Json::Write(Value(record)) + "\n";
        // A fresh town for the next run: the entity registry keeps the loaded identities.
        game_.reset();
        town_.reset();
        town_ = std::make_unique<TestTown>(0.1, kNow);
        return text;
    };
    int wholeCalls = 0;
    int slicedCalls = 0;
    const std::string whole = firstUpdate(false, wholeCalls);
    const std::string sliced = firstUpdate(true, slicedCalls);
    EXPECT_EQ(sliced, whole);
}

}  // namespace
}  // namespace town::test
