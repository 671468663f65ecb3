// The daily cap on generated rewards: premium currency and complex recipes per period.
#pragma once

#include <cstdint>

#include "content/Reward.h"
#include "foundation/Dictionary.h"

namespace town {

class Simulation;

class RewardCap {
  public:
    static constexpr int32_t JELLY_CAP = 1000;
    static constexpr int32_t RECIPE_CAP = 5;
    static constexpr uint64_t PERIOD = 86400;
    static constexpr int32_t CONSOLATION_SOFT_CURRENCY_AMOUNT = 25;
    static constexpr const char* REWARD_CAP_FIELD = "caps";
    static constexpr const char* RECIPE_COUNT = "recipe_count";
    static constexpr const char* JELLY_COUNT = "jelly_count";
    static constexpr const char* EXPIRATION = "expiration";

    RewardCap() = default;

    void Reset(int32_t jelly, int32_t recipes, uint64_t expiration);
    // Counts 0; the period ends PERIOD seconds from now.
    void Clear();
    // Trims the reward in place to what the period still allows and counts what it keeps; a
    // new period starts first when the old one has ended. A reward holding premium currency or
    // a complex recipe records the cap's new state ("cap"). True when it cut anything.
    bool Filter(Simulation& simulation, const RewardPtr& reward);
    // Keeps complex recipes while fewer than RECIPE_CAP - recipes were met before; simple ones
    // always stay. complexRecipes = every complex recipe met. True when one was dropped.
    bool FilterRecipes(Simulation& simulation, const RewardPtr& reward, int32_t& complexRecipes);
    DictPtr ToDict() const;

    uint64_t Expiration() const { return expiration; }
    int32_t Recipes() const { return recipes; }
    int32_t Jelly() const { return jelly; }

  private:
    uint64_t expiration = 0;
    int32_t recipes = 0;
    int32_t jelly = 0;
};

}  // namespace town
