// A town saved while a house was going up, loaded on the start-up road: the house resumes its
// construction with the saved finish time, behind its scaffolding and fence.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "support/TownScript.h"
#include "world/grid/EnclosureManager.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town::test {
namespace {

constexpr uint64_t kClock = 1577836800;
// The house the fixture saved going up, a day before its finish time.
const char* const kHouse = "00000000-0000-0000-0000-0000000000a1";

std::string StateOf(const Simulated& object) {
    return object.Action() ? object.Action()->ToString() : "none";
}

TEST(SavedConstructionLoadTest, AHouseSavedGoingUpResumesItsConstructionOnLoad) {
    TownScript script(Json::Parse(R"({"player":"builder","clock":1577836800,
        "files":{"game.json":"tests/session/fixtures/going_up/game.json"},
        "steps":[{"do":"load"}]})")
                          .AsDictionary());
    script.Run();
    Game& game = script.TheGame();
    ASSERT_NE(game.simulation, nullptr);
    Simulation& world = *game.simulation;
    Simulated* house = world.FindSimulated(Identity(kHouse));
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(StateOf(*house), "ErectingState");
    EXPECT_EQ(house->GetEntity<ErectableDecorator>()->ErectionCompleteTime(),
              std::optional<uint64_t>(kClock + 86400));
    EXPECT_NE(house->TheScaffolding(), nullptr);
    EXPECT_NE(house->TheFence(), nullptr);
    ASSERT_NE(game.enclosureManager, nullptr);
    EXPECT_EQ(game.enclosureManager->allScaffolds.size(), 1u);
    EXPECT_EQ(game.enclosureManager->allFences.size(), 1u);
    // The save the road made keeps the house unfinished.
    const DictPtr entry =
        MVUtils::LoadDict(game.gameState, "farm")->Get("buildings").AsList()->Get(0).AsDictionary();
    EXPECT_EQ(MVUtils::LoadUlong(entry, "activated_time", 1), 0u);
    EXPECT_EQ(MVUtils::LoadUlong(entry, "build_finish_time", 0), kClock + 86400);
}

}  // namespace
}  // namespace town::test
