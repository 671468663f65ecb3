// Wanderers over TestTown: loading one hidden, coming back when the hide time has passed,
// strolling and pausing, and a tap making it flee and hide or cheer, with the records of both.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/actions/DisableFleeAction.h"
#include "gamestate/actions/HideWandererAction.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/SpawnWandererAction.h"
#include "gamestate/actions/TapWandererAction.h"
#include "gamestate/actions/WandererRecords.h"
#include "services/sync/KXSettings.h"
#include "world/behaviours/ResidentTownFixture.h"
#include "world/behaviours/SimulatedWanderer.h"
#include "world/grid/Path.h"
#include "world/grid/Terrain.h"
#include "world/simulation/InteractionState.h"

namespace town::test {
namespace {

using platform::Vector2;

class WandererTest : public ResidentTownFixture {
  protected:
    static constexpr int32_t kVisitor = 901;
    static constexpr int32_t kShy = 902;

    void SetUp() override {
        ResidentTownFixture::SetUp();
        TheGame().entities->LoadBlueprintsFromFile(
            std::string(TOWN_SOURCE_DIR) +
            "/tests/world/behaviours/fixtures/wanderers/wanderers.json");
        TheGame().entities->LoadBlueprintResources();
        // The first expansion is bought, so the House stands on bought land as a waypoint.
        if (BuyLand()) TheGame().terrain->AddExpansionSlot(1);
        KXSettings::ConsoleLoggingEnabled = true;
        const auto submit = World().ModifyGameStateSimulated;
        World().ModifyGameStateSimulated =
            [this, submit](Simulated& object, const std::shared_ptr<PersistedSimulatedAction>& r) {
                records.push_back(r->ToDict());
                if (submit) submit(object, r);
            };
    }

    // Every world object, the wanderers too, is a waypoint, so a town without one is a town
    // without bought land.
    virtual bool BuyLand() const { return true; }

    Simulated& Wanderer(int32_t did, std::optional<uint64_t> hideUntil = std::nullopt,
                        std::optional<bool> disableFlee = std::nullopt,
                        const std::string& label = "w") {
        const Identity id(label);
        EntityPtr entity = TheGame().entities->Create(EntityType::WANDERER, did, &id, true);
        return *Simulated::Wanderer::Load(entity, hideUntil, disableFlee, World(), Now());
    }
    std::shared_ptr<Simulated> FindShared(const Simulated& simulated) {
        for (const auto& object : World().GetSimulateds())
            if (object.get() == &simulated) return object;
        return nullptr;
    }
    static std::string WandererState(const Simulated& simulated) {
        for (const auto& [name, state] : *EntityManager::WandererActions)
            if (state.get() == simulated.Action()) return name;
        return "<none>";
    }
    static bool Tappable(const Simulated& simulated) {
        return simulated.SimulatedQueryable() &&
               simulated.InteractionState().HasClickCommandFunctionality();
    }
    std::string Codes() const {
        std::string codes;
        for (const DictPtr& record : records)
            codes += (codes.empty() ? "" : " ") + record->Get("type").AsString();
        return codes;
    }
    // Steps with the clock moving until the wanderer is in the state (at most that many seconds).
    bool RunUntil(Simulated& simulated, const std::string& state, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            if (WandererState(simulated) == state) return true;
            Run(0.1);
        }
        return WandererState(simulated) == state;
    }

    std::vector<DictPtr> records;
};

TEST_F(WandererTest, LoadingPutsItHiddenAtAWaypointWithItsSavedValues) {
    const Simulated& house = House();
    Simulated& wanderer = Wanderer(kVisitor, 1'900'000'000, true);
    EXPECT_EQ(WandererState(wanderer), "hidden");
    EXPECT_FALSE(wanderer.Visible());
    EXPECT_FALSE(wanderer.IsSwarmManaged());
    EXPECT_FALSE(Tappable(wanderer));
    EXPECT_EQ(wanderer.Position(), house.PointOfInterest());
    auto entity = wanderer.GetEntity<ResidentEntity>();
    EXPECT_TRUE(entity->Wanderer());
    EXPECT_EQ(entity->Type(), EntityType::WANDERER);
    EXPECT_EQ(entity->HideExpiresAt(), 1'900'000'000u);
    EXPECT_TRUE(entity->DisableFlee());
    EXPECT_TRUE(log_->Contains(platform::LogLevel::Info,
                               "Loading wanderer(name=Visitor, id=" + Identity("w").ToString() +
                                   ", did=901, state=hidden"));
}

TEST_F(WandererTest, TheSavedEntryIsAppendedAndTheListMadeWhenAbsent) {
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    WandererRecords::AddWandererToGameState(state, "w1", kVisitor);
    WandererRecords::AddWandererToGameState(state, "w2", kShy);
    EXPECT_EQ(Json::Write(state->Get("farm")),
              R"({"wanderers":[{"did":901,"label":"w1"},{"did":902,"label":"w2"}]})");
}

// Out of sight and untappable until the hide time's second, then at a waypoint strolling, and
// pausing and strolling on the two random timers (4 s and 3 s in the fixture).
TEST_F(WandererTest, ItComesBackWhenTheHideTimeHasPassedAndAlternatesWanderingAndIdling) {
    const Simulated& house = House();
    const uint64_t until = Now() + 5;
    Simulated& wanderer = Wanderer(kVisitor, until);
    while (Now() < until) {
        Run(0.1);
        ASSERT_EQ(WandererState(wanderer), "hidden") << Now();
        ASSERT_FALSE(wanderer.Visible());
        ASSERT_FALSE(Tappable(wanderer));
    }
    ASSERT_TRUE(RunUntil(wanderer, "wandering", 1));
    EXPECT_TRUE(wanderer.Visible());
    EXPECT_TRUE(Tappable(wanderer));
    EXPECT_EQ(wanderer.GetDisplayState(), "walk");
    EXPECT_EQ(wanderer.Position(), house.PointOfInterest());

    for (const auto& [next, seconds, display] :
         {std::tuple{"idle", 4.0, "idle"}, std::tuple{"wandering", 3.0, "walk"},
          std::tuple{"idle", 4.0, "idle"}}) {
        SCOPED_TRACE(next);
        const uint64_t from = Now();
        ASSERT_TRUE(RunUntil(wanderer, next, seconds + 1.5));
        EXPECT_NEAR(static_cast<double>(Now() - from), seconds, 1.0);
        EXPECT_EQ(wanderer.GetDisplayState(), display);
        EXPECT_TRUE(Tappable(wanderer));
    }
    EXPECT_EQ(Codes(), "");
}

// A tap in either state: one "tw" whatever follows; a flight ends hidden with one "hw" holding
// now + "hide_duration", which the saved entry takes too; a cheer lasts 2 s.
TEST_F(WandererTest, ATapMakesItFleeAndHideOrCheer) {
    struct Case {
        const char* from;
        bool disableFlee;
        const char* reaction;
        const char* codes;
    };
    const Case cases[] = {
        {"wandering", false, "fleeing", "tw hw"},
        {"idle", false, "fleeing", "tw hw"},
        {"wandering", true, "cheering", "tw"},
        {"idle", true, "cheering", "tw"},
    };
    House();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.disableFlee ? " cheering" : " fleeing"));
        const std::string label = "w" + std::to_string(++n);
        WandererRecords::AddWandererToGameState(TheGame().gameState, label, kVisitor);
        Simulated& wanderer = Wanderer(kVisitor, std::nullopt, c.disableFlee, label);
        ASSERT_TRUE(RunUntil(wanderer, c.from, 8));
        records.clear();
        Send(wanderer, Command::TYPE::CLICKED);
        ASSERT_TRUE(RunUntil(wanderer, c.reaction, 1));
        EXPECT_FALSE(Tappable(wanderer));
        const uint64_t reacted = Now();
        if (c.disableFlee) {
            EXPECT_EQ(wanderer.GetDisplayState(), "cheer");
            ASSERT_TRUE(RunUntil(wanderer, "wandering", 3));
            EXPECT_NEAR(static_cast<double>(Now() - reacted), 2.0, 0.2);
        } else {
            ASSERT_TRUE(RunUntil(wanderer, "hidden", 30));
            EXPECT_FALSE(wanderer.Visible());
        }
        Run(1);
        ASSERT_EQ(Codes(), c.codes);
        EXPECT_EQ(records[0]->Get("target").AsString(), label);
        if (c.disableFlee) continue;
        const uint64_t until = MVUtils::LoadUlong(records[1], "hideExpiresAt", 0);
        EXPECT_EQ(wanderer.GetEntity<ResidentEntity>()->HideExpiresAt(), until);
        EXPECT_GE(until, reacted + 60);
        EXPECT_LE(until, Now() + 60);
        EXPECT_EQ(ResidentEntity::GetWandererGameState(TheGame().gameState, Identity(label))
                      ->Get("hide_expires_at")
                      .AsUInt64(),
                  until);
    }
}

TEST_F(WandererTest, AFleeingWandererRunsAtSevenTimesItsSpeed) {
    House();
    Simulated& wanderer = Wanderer(kVisitor);
    wanderer.Warp(Vector2(10, 10), World());
    wanderer.Variable().SetItem("speed.variance", 1.0f);
    auto route = std::make_shared<Path<GridPosition>>();
    route->Add(GridPosition(0, 5));
    route->Begin();
    wanderer.Variable().SetItem("path", Value::FromObject(route));
    EXPECT_FALSE(Simulated::Wanderer::Fleeing->FollowPath(World(), wanderer));
    EXPECT_FLOAT_EQ(wanderer.Position().x - 10, 14.0f);
}

// Wanderers that stay away while a tap would make them flee, until fleeing is switched off.
TEST_F(WandererTest, AWandererThatWouldFleeStaysHiddenUntilItsFleeingIsDisabled) {
    House();
    Simulated& shy = Wanderer(kShy);
    Run(2);
    EXPECT_EQ(WandererState(shy), "hidden");
    // A spawn request sends it straight back.
    Send(shy, Command::TYPE::SPAWN);
    for (int i = 0; i < 10; ++i) {
        Run(0.1);
        ASSERT_FALSE(shy.Visible());
    }
    EXPECT_EQ(WandererState(shy), "hidden");

    shy.GetEntity<ResidentEntity>()->SetDisableFlee(true);
    ASSERT_TRUE(RunUntil(shy, "wandering", 1));
    EXPECT_TRUE(shy.Visible());
    Send(shy, Command::TYPE::CLICKED);
    EXPECT_TRUE(RunUntil(shy, "cheering", 1));
}

// A flight whose way cannot be found ends where it stands, hidden, with one "hw".
TEST_F(WandererTest, AFlightWithoutAWayHidesWhereItStands) {
    House();
    Simulated& wanderer = Wanderer(kVisitor);
    ASSERT_TRUE(RunUntil(wanderer, "wandering", 1));
    // Off the terrain no route leads anywhere.
    const Vector2 at(-500, -500);
    wanderer.Warp(at, World());
    records.clear();
    Send(wanderer, Command::TYPE::CLICKED);
    ASSERT_TRUE(RunUntil(wanderer, "hidden", 2));
    Run(1);
    EXPECT_EQ(Codes(), "tw hw");
    EXPECT_EQ(wanderer.Position(), at);
}

class WandererOnUnboughtLandTest : public WandererTest {
  protected:
    bool BuyLand() const override { return false; }
};

// Without a waypoint it is loaded at the origin and waits there to appear; a flight that starts
// without one ends where it stands, hidden, with one "hw".
TEST_F(WandererOnUnboughtLandTest, WithoutAWaypointItWaitsOrHidesWhereItStands) {
    Simulated& wanderer = Wanderer(kVisitor);
    EXPECT_EQ(wanderer.Position(), Vector2(0, 0));
    Run(1);
    EXPECT_EQ(WandererState(wanderer), "spawn");
    EXPECT_FALSE(wanderer.Visible());
    EXPECT_EQ(wanderer.Position(), Vector2(0, 0));

    wanderer.Warp(Vector2(250, 250), World());
    wanderer.EnterInitialState(EntityManager::WandererActions->at("clicked").get(), World());
    ASSERT_TRUE(RunUntil(wanderer, "hidden", 2));
    Run(1);
    EXPECT_EQ(Codes(), "tw hw");
    EXPECT_EQ(wanderer.Position(), Vector2(250, 250));
}

// Replayed records put the wanderer where the record says; a missing wanderer changes nothing.
TEST_F(WandererTest, ReplayedRecordsMoveTheWanderer) {
    House();
    Simulated& wanderer = Wanderer(kVisitor, Now() + 1000, std::nullopt, "w1");
    auto entity = wanderer.GetEntity<ResidentEntity>();

    SpawnWandererAction spawn(kVisitor, std::nullopt);
    spawn.Apply(TheGame(), Now());
    EXPECT_EQ(WandererState(wanderer), "spawn");
    EXPECT_EQ(entity->HideExpiresAt(), Now());
    EXPECT_EQ(spawn.Id(), "w1");
    ASSERT_TRUE(RunUntil(wanderer, "wandering", 1));

    DisableFleeAction(kVisitor, "w1").Apply(TheGame(), Now());
    EXPECT_TRUE(entity->DisableFlee());
    // A pending SPAWN would bring it straight back.
    wanderer.AddPendingCommand(
        std::make_shared<Command>(Command::TYPE::SPAWN, wanderer.Id(), wanderer.Id()),
        std::nullopt);
    HideWandererAction(Identity("w1"), kVisitor, Now() + 77).Apply(TheGame(), Now());
    EXPECT_EQ(WandererState(wanderer), "hidden");
    EXPECT_EQ(entity->HideExpiresAt(), Now() + 77);
    wanderer.SendPendingCommands(World());
    Run(1);
    EXPECT_EQ(WandererState(wanderer), "hidden");

    // Records of a wanderer not in the world.
    const size_t before = World().GetSimulateds().size();
    DisableFleeAction(kShy, "gone").Apply(TheGame(), Now());
    HideWandererAction(Identity("gone"), kShy, Now() + 77).Apply(TheGame(), Now());
    EXPECT_EQ(World().GetSimulateds().size(), before);
    // ...except the spawn, which makes it: hidden until the replay time.
    SpawnWandererAction made(kShy, std::nullopt);
    made.Apply(TheGame(), Now());
    ASSERT_TRUE(made.Id());
    Simulated* shy = World().FindSimulated(Identity(*made.Id()));
    ASSERT_NE(shy, nullptr);
    EXPECT_EQ(shy->Entity()->DefinitionId(), kShy);
    EXPECT_EQ(WandererState(*shy), "hidden");
    EXPECT_EQ(shy->GetEntity<ResidentEntity>()->HideExpiresAt(), Now());
    EXPECT_EQ(World().GetSimulateds().size(), before + 1);

    // The tap's trigger names the wanderer.
    auto data = std::make_shared<Dictionary>();
    TapWandererAction tap(wanderer);
    data->Set(PersistedSimulatedAction::SIMULATED, Value::FromObject(FindShared(wanderer)));
    const TriggerPtr trigger = tap.CreateTrigger(data);
    EXPECT_EQ(trigger->Type(), "TapWandererAction");
    EXPECT_EQ(*trigger->Data()->Get("simulated_guid").AsObject<Identity>(), Identity("w1"));
    EXPECT_EQ(trigger->Data()->Get("simulated_id").AsInt32(), kVisitor);
    EXPECT_EQ(trigger->Data()->Get("simulated_type").AsString(), "wanderer");
}

}  // namespace
}  // namespace town::test
