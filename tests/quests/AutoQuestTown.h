// A test town for auto quests: the bakery town with the fixture recipes, products, leveling
// limits and auto-quest sheets of tests/quests/fixtures/autoquests, the Gardener (201) and the
// bakery (20) in the world, and a seeded random source.
#pragma once

#include <memory>
#include <string>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/leveling/LevelingManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Random.h"
#include "quests/AutoQuestDatabase.h"
#include "services/sync/KXSettings.h"
#include "support/DatabaseFixture.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"
#include "support/TownScript.h"
#include "world/simulation/Simulation.h"

namespace town::test {

inline constexpr int32_t kTeaDid = 114;

inline std::string AutoQuestFixture(const std::string& name) {
    return *platform::FileSystem::ReadAllText(std::string(TOWN_SOURCE_DIR) +
                                              "/tests/quests/fixtures/autoquests/" + name);
}

// Set-up runs in a fixed order: the sheets are loaded, the script starts a game, and then
// products, managers and world objects are put into that game. The tests reach the result through
// game() and database().
class AutoQuestTown : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        AddSheet("Recipes", AutoQuestFixture("Recipes.csv"));
        AddSheet("Leveling", AutoQuestFixture("Leveling.csv"));
        // The sheet name and the file name are given separately, so these sheets can come from
        // files other than the ones AutoQuestDatabaseTest reads.
        AddSheetFile("AutoQuestCategories", "GenerationCategories.csv",
                     AutoQuestFixture("GenerationCategories.csv"));
        AddSheetFile("AutoQuest", "GenerationKinds.csv", AutoQuestFixture("GenerationKinds.csv"));
        AddSheetFile("AutoQuestDialog", "GenerationDialog.csv",
                     AutoQuestFixture("GenerationDialog.csv"));
        ASSERT_TRUE(Load());
        // The script has a single step, which starts the game from the saved file. game() can be
        // used only once it has run.
        script =
            std::make_unique<TownScript>(Json::Parse(R"({"player":"p","files":{"game.json":)"
                                                     R"("tests/economy/fixtures/craft_game.json"},)"
                                                     R"("steps":[{"at":0,"do":"game"}]})")
                                             .AsDictionary());
        script->Run();
        Game& town = game();
        // In the rewards 3 is gold, 5 is experience and 2 is the premium currency, so a cake gives
        // 4 gold and 3 experience. The last number is the conversion: at 0.25 one soup is worth
        // four premium units, where the others are worth one.
        AddProduct(111, "Cake", R"({"resources":{"3":4,"5":3}})", 1.0f);
        AddProduct(112, "Pie", R"({"resources":{"2":1,"5":1}})", 1.0f);
        AddProduct(113, "Jam", nullptr, 1.0f);
        AddProduct(114, "Tea", R"({"resources":{"3":5,"5":3}})", 1.0f);
        AddProduct(115, "Soup", nullptr, 0.25f);
        AddProduct(116, "Locked", nullptr, 1.0f);
        AddProduct(117, "Gold bar", R"({"resources":{"5":2000000000}})", 1.0f);
        // The managers are replaced by ones built from this fixture's sheets. The recipes have to
        // be unlocked after this line, since unlocks made on the old manager would go with it.
        town.craftManager = std::make_shared<CraftingManager>(db_);
        for (int32_t did : {1002, 1003, 1004, 1005, 1006, 1008})
            town.craftManager->UnlockRecipe(did, town);
        town.levelingManager = std::make_shared<LevelingManager>(db_);
        town.autoQuestDatabase = std::make_shared<AutoQuestDatabase>(db_);
        gardener = town.simulation->CreateSimulated(EntityType::RESIDENT, 201,
                                                    platform::Vector2(10.0f, 10.0f));
        // The bakery is added only if the save did not bring one. With a single bakery, a test
        // that removes it leaves none behind.
        if (!town.simulation->FindSimulated(std::optional<int32_t>(20)))
            town.simulation->CreateSimulated(EntityType::BUILDING, 20,
                                             platform::Vector2(40.0f, 40.0f));
        // Seeding comes after the town is built, so draws made during set-up cannot shift the
        // sequence that the tests see.
        platform::Random::Shared().Seed(5);
        log = std::make_unique<LogCapture>();  // after the town's own capture
    }
    void TearDown() override {
        // The capture was put on top of the town's own, so it is taken off first and the town goes
        // after it.
        log.reset();
        script.reset();
    }

    // The reference lasts only as long as the script, which TearDown destroys.
    Game& game() { return script->TheGame(); }
    // Auto quests switched on and every record written to the action file, as a played town has
    // them (restored by the test's StaticStateGuard).
    static void PlayWithAutoQuests() {
        // The whole state is read, one setting is changed and the state is put back, so the other
        // settings keep their values.
        KXSettings::State settings = KXSettings::SaveState();
        settings.enableAutoQuests = true;
        KXSettings::RestoreState(settings);
        StaticStateGuard::UseActionFile(true);
    }
    AutoQuestDatabase& database() { return *game().autoQuestDatabase; }
    void SetLevel(int32_t level) {
        // The level is stored as the amount of a resource, so it is set in the same way as the
        // stock of a product.
        game().resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmounts(level, 0);
    }
    // The did must already be among the resources, because at() does not add a missing one.
    void SetAmount(int32_t did, int32_t amount) {
        game().resourceManager->Resources().at(did)->SetAmounts(amount, 0);
    }
    float GoldConversion() {
        return game()
            .resourceManager->Resources()
            .at(ResourceManager::SOFT_CURRENCY)
            ->HardCurrencyConversion();
    }

    std::unique_ptr<TownScript> script;
    std::unique_ptr<LogCapture> log;
    std::shared_ptr<Simulated> gardener;

  private:
    // Puts a product into the shared resource table, adding it or replacing the one with the same
    // did. Without a reward text it gets no reward definition, which is how jam, soup and the
    // locked product are made.
    void AddProduct(int32_t did, const std::string& name, const char* reward, float conversion) {
        RewardDefinitionPtr definition =
            reward ? RewardDefinition::FromObject(Json::Parse(reward)) : nullptr;
        (*ResourceManager::internal_resources)[did] = std::make_shared<Resource>(
            name, name + "s", std::nullopt, 1.0f, 1.0f, 1000, name + ".png", std::nullopt,
            std::nullopt, std::nullopt, definition, conversion, 0, false, false, false, false, did,
            -1, true);
    }
};

}  // namespace town::test
