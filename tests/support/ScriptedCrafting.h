// The game's crafting service with the recipes the test unlocks, or the recipes random quests
// ignore, answered by the test; the other questions go to the game's crafting manager.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "economy/crafting/GameCrafting.h"

namespace town::test {

class ScriptedCrafting : public GameCrafting {
  public:
    struct Answers {
        // Unset: the crafting manager's answer.
        std::function<bool(int32_t recipeDid)> recipeUnlocked;
        std::optional<std::vector<int32_t>> ignoredByRandomQuests;
    };

    ScriptedCrafting(Game& game, Answers answers)
        : GameCrafting(game), answers_(std::move(answers)) {}

    bool IsRecipeUnlocked(int32_t did) const override {
        return answers_.recipeUnlocked ? answers_.recipeUnlocked(did)
                                       : GameCrafting::IsRecipeUnlocked(did);
    }
    std::vector<int32_t> IgnoreRandomQuestRecipes() const override {
        return answers_.ignoredByRandomQuests ? *answers_.ignoredByRandomQuests
                                              : GameCrafting::IgnoreRandomQuestRecipes();
    }

  private:
    Answers answers_;
};

}  // namespace town::test
