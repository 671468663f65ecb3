// The crafting scripts: craft records submitted on the demo town, saved and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "platform/services/FileSystem.h"
#include "support/ScriptSuite.h"
#include "support/SimulatedKeys.h"
#include "support/TestStates.h"
#include "support/TownScript.h"
#include "world/simulation/KindBlueprints.h"
#include "world/simulation/entities/EntityCtor.h"

namespace town::test {
namespace {

// "building": a building of the test kind under "label" in the world, waiting in a recording
// "reflecting" state for buildings (until the building states exist).
void AddBuildingVerb() {
    TownScript::AddVerb("building", [](TownScript& script, const DictPtr& step) {
        static StateJournal journal;
        auto table = std::make_shared<StateActionTable>();
        if (EntityManager::BuildingActions) *table = *EntityManager::BuildingActions;
        if (!table->count("reflecting"))
            (*table)["reflecting"] = std::make_shared<WaitingState>("reflecting", &journal);
        EntityManager::BuildingActions = table;
        std::shared_ptr<Blueprint> blueprint = KindBlueprints::Building();
        AddSimulatedKeys(blueprint->Invariable());
        const Identity label(MVUtils::LoadString(step, "label").value_or(""));
        Simulation& world = *script.TheGame().simulation;
        std::shared_ptr<Simulated> building = world.CreateSimulated(
            EntityCtor(blueprint).Create(label), nullptr, platform::Vector2(0, 0));
        building->EnterInitialState(table->at("reflecting").get(), world);
        return true;
    });
}

class CraftScriptTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override { AddBuildingVerb(); }
};

TEST_P(CraftScriptTest, Runs) { EXPECT_NO_THROW(TownScript::Load(GetParam()).Run()); }

INSTANTIATE_TEST_SUITE_P(Scripts, CraftScriptTest,
                         ::testing::ValuesIn(ScriptsIn("tests/economy/scripts")), ScriptTestName);

}  // namespace
}  // namespace town::test
