// A test town whose baker can make bread, the only consumable product of its unlocked recipes
// (with a plural name, which the sheets cannot give), a seeded random source, and a log capture
// of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/Random.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"

namespace town::test {

// The usual template: a product, a count of 2 up to the player's level, the title formats, an
// icon and a "craft_collect" end condition that refer to the product.
inline constexpr const char* BREAD_TEMPLATE = R"({"type":"quest_template","did":7,"name":"Hand in",
    "icon":"$Item.Texture",
    "variables":{"$Item":{"type":"RandomRecipe"},
                 "$Count":{"type":"RandomInt","min":2,"max":"$Level"},
                 "$CollectStart":{"type":"string","value":"Bring {0} {1}"},
                 "$CollectComplete":{"type":"string","value":"Got {0} {1}"}},
    "end":{"conditions":{"type":"craft_collect","id":2,"resource_id":"$Item.Did",
                         "count":"$Count"}},
    "reward":{"resources":{"3":20}}})";

class BakeryTown : public ::testing::Test {
  protected:
    void SetUp() override {
        script =
            std::make_unique<TownScript>(Json::Parse(R"({"player":"p","files":{"game.json":)"
                                                     R"("tests/economy/fixtures/craft_game.json"},)"
                                                     R"("steps":[{"at":0,"do":"game"}]})")
                                             .AsDictionary());
        script->Run();
        game().craftManager->UnlockRecipe(1001, game());
        const Resource& bread = *game().resourceManager->Resources().at(101);
        (*ResourceManager::internal_resources)[101] = std::make_shared<Resource>(
            bread.Name(), "Loaves of bread", bread.Tag(), bread.Width(), bread.Height(),
            bread.MaxAmount(), bread.GetResourceTexture(), std::nullopt, std::nullopt, std::nullopt,
            nullptr, bread.HardCurrencyConversion(), bread.FullnessTime(), false, false, false,
            false, 101, -1, true);
        platform::Random::Shared().Seed(3);
        log = std::make_unique<LogCapture>();  // after the town's own capture
    }
    void TearDown() override { log.reset(); }

    Game& game() { return script->TheGame(); }
    void SetLevel(int32_t level) {
        game().resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmounts(level, 0);
    }

    std::unique_ptr<TownScript> script;
    std::unique_ptr<LogCapture> log;
};

}  // namespace town::test
