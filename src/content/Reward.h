// One concrete grant: resource amounts, buildings, unlocks, an icon and a random-land flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/AmountDictionary.h"
#include "foundation/Dictionary.h"
#include "foundation/Value.h"

namespace town {

class Reward;
using RewardPtr = std::shared_ptr<Reward>;
using IdList = std::vector<int32_t>;
using IdListPtr = std::shared_ptr<IdList>;

class Reward {
  public:
    static constexpr const char* THOUGHT_ICON = "thought_icon";
    static constexpr const char* RECIPES = "recipes";
    static constexpr const char* BUILDINGS = "buildings";
    static constexpr const char* COSTUMES = "costumes";
    static constexpr const char* RANDOM_LAND = "random_land";
    static constexpr const char* BUILDING_UNLOCKS = "building_unlocks";
    static constexpr const char* MOVIES = "movies";

    // An empty reward.
    Reward();
    // Keeps the given maps and lists (shared); each null one becomes a new empty one.
    Reward(AmountMapPtr resourceAmounts, AmountMapPtr buildingAmounts,
           PositionMapPtr buildingPositions, IdListPtr recipesAwarded, IdListPtr moviesAwarded,
           IdListPtr costumesAwarded, IdListPtr clearedLandsAwarded,
           IdListPtr buildingUnlocksAwarded, bool randomLand,
           std::optional<std::string> rewardThoughtIcon, DictPtr buildingLabels = nullptr);

    // The live maps and lists.
    const AmountMapPtr& ResourceAmounts() const { return resourceAmounts; }
    const AmountMapPtr& BuildingAmounts() const { return buildingAmounts; }
    const PositionMapPtr& BuildingPositions() const { return buildingPositions; }
    const IdListPtr& RecipeUnlocks() const { return recipesAwarded; }
    // A null list becomes a new empty one.
    void SetRecipeUnlocks(IdListPtr recipes);
    const IdListPtr& MovieUnlocks() const { return moviesAwarded; }
    const IdListPtr& CostumeUnlocks() const { return costumesAwarded; }
    const IdListPtr& ClearedLands() const { return clearedLandsAwarded; }
    const IdListPtr& BuildingUnlocks() const { return buildingUnlocksAwarded; }
    const std::optional<std::string>& ThoughtIcon() const { return rewardThoughtIcon; }
    bool RandomLand() const { return rewardRandomLand; }
    // Did text -> list of instance labels, one fresh GUID per rewarded building; made on the
    // first call and the same afterwards.
    const DictPtr& BuildingLabels();

    // Null for null; else the reward object read key by key (absent keys give empty parts).
    static RewardPtr FromDict(const DictPtr& dict);
    // Null for null; anything but a dictionary is an InvalidCastException.
    static RewardPtr FromObject(const Value& o);
    // The map or list under key, or a new empty one when the key is absent or null.
    static AmountMapPtr ParseAmountDictOrEmpty(const DictPtr& dict, std::string_view key);
    static PositionMapPtr ParseAmountDictOrEmptyVector2(const DictPtr& dict, std::string_view key);
    // Elements may be numbers or decimal texts.
    static IdListPtr ParseIntListOrEmpty(const DictPtr& dict, std::string_view key);

    // Every key of the reward object in order; makes the labels first when there are none.
    DictPtr ToDict();
    static DictPtr RewardToDict(const RewardPtr& reward);

    // A null operand gives the other one. Else a new reward: amounts added (held at the int32
    // limits), a's positions first, id lists merged without repeats, the icon kept only when
    // both agree, random land when either asks for it, and no labels yet.
    static RewardPtr Sum(const RewardPtr& a, const RewardPtr& b);

    // Overwrites "resource_amounts", "recipes", "costumes", "building_unlocks" and "buildings"
    // (the rewarded building dids) in a trigger's data; ids as decimal texts.
    void AddDataToTrigger(const DictPtr& data) const;

  private:
    static ListPtr IdsToTexts(const IdList& ids);

    AmountMapPtr resourceAmounts;
    AmountMapPtr buildingAmounts;
    PositionMapPtr buildingPositions;
    IdListPtr recipesAwarded;
    IdListPtr moviesAwarded;
    IdListPtr costumesAwarded;
    IdListPtr clearedLandsAwarded;
    IdListPtr buildingUnlocksAwarded;
    DictPtr buildingLabels;
    std::optional<std::string> rewardThoughtIcon;
    bool rewardRandomLand = false;
};

RewardPtr operator+(const RewardPtr& a, const RewardPtr& b);

}  // namespace town
