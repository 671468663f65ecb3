/*
 * Holds a concrete reward and converts it between the JSON-like dictionary form, trigger data and
 * the in-memory object. The parsing helpers turn absent or null keys into empty containers, and
 * the constructor does the same for null pointers, so the rest of the code dereferences the maps
 * and lists without checks. Building labels are the exception: they may stay null until
 * BuildingLabels makes them, which ToDict triggers. Summing builds a new reward from two others
 * and leaves both operands unchanged.
 */
#include "content/Reward.h"

#include <algorithm>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Identity.h"

namespace town {

namespace {

// Gives the constructor and the recipe setter their guarantee that a container pointer is not
// null; a pointer that is given is kept, not copied.
template <class T>
std::shared_ptr<T> OrNew(std::shared_ptr<T> p) {
    return p ? std::move(p) : std::make_shared<T>();
}

int32_t SaturatedSum(int32_t a, int32_t b) {
    // Widening one operand makes the addition 64-bit, so 2147483647 + 1 is held at 2147483647
    // instead of overflowing.
    int64_t v = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Starts from a copy of a, then folds b in: {1: 5} and {1: 2, 3: 4} give {1: 7, 3: 4}. Neither
// input is changed.
AmountMapPtr SumAmounts(const AmountMap& a, const AmountMap& b) {
    auto out = std::make_shared<AmountMap>(a);
    for (const auto& [did, amount] : b) {
        auto it = out->find(did);
        if (it == out->end())
            out->emplace(did, amount);
        else
            it.value() = SaturatedSum(it->second, amount);
    }
    return out;
}

IdListPtr MergeIds(const IdList& a, const IdList& b) {
    auto out = std::make_shared<IdList>(a);
    for (int32_t id : b) {
        // Searches the growing result, so repeats within b are dropped too, while repeats already
        // in a stay. Lists 1, 2 and 2, 3 give 1, 2, 3. The search is linear, which suits short
        // lists.
        if (std::find(out->begin(), out->end(), id) == out->end()) out->push_back(id);
    }
    return out;
}

// The value under key, or null when it is absent or null.
const Value* Present(const DictPtr& dict, std::string_view key) {
    if (!dict)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    const Value* v = dict->Find(key);
    return v && !v->IsNull() ? v : nullptr;
}

}  // namespace

Reward::Reward()
    : Reward(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false,
             std::nullopt) {}

Reward::Reward(AmountMapPtr resourceAmounts_, AmountMapPtr buildingAmounts_,
               PositionMapPtr buildingPositions_, IdListPtr recipesAwarded_,
               IdListPtr moviesAwarded_, IdListPtr costumesAwarded_, IdListPtr clearedLandsAwarded_,
               IdListPtr buildingUnlocksAwarded_, bool randomLand,
               std::optional<std::string> rewardThoughtIcon_, DictPtr buildingLabels_)
    : resourceAmounts(OrNew(std::move(resourceAmounts_))),
      buildingAmounts(OrNew(std::move(buildingAmounts_))),
      buildingPositions(OrNew(std::move(buildingPositions_))),
      recipesAwarded(OrNew(std::move(recipesAwarded_))),
      moviesAwarded(OrNew(std::move(moviesAwarded_))),
      costumesAwarded(OrNew(std::move(costumesAwarded_))),
      clearedLandsAwarded(OrNew(std::move(clearedLandsAwarded_))),
      buildingUnlocksAwarded(OrNew(std::move(buildingUnlocksAwarded_))),
      buildingLabels(std::move(buildingLabels_)),
      rewardThoughtIcon(std::move(rewardThoughtIcon_)),
      rewardRandomLand(randomLand) {}

void Reward::SetRecipeUnlocks(IdListPtr recipes) { recipesAwarded = OrNew(std::move(recipes)); }

// The labels are cached, so building amounts changed after the first call are not reflected.
// Finish editing the amounts before asking for labels or calling ToDict. Labels that came with the
// reward are returned as they are, without comparing them to the counts.
const DictPtr& Reward::BuildingLabels() {
    if (!buildingLabels) {
        auto labels = std::make_shared<Dictionary>(buildingAmounts->size());
        for (const auto& [did, count] : *buildingAmounts) {
            ListPtr list = List::Create(ListKind::String);
            // A building with count 3 gets three labels; a zero or negative count gets an empty
            // list, but its did still appears as a key.
            for (int32_t i = 0; i < count; ++i) list->Add(Identity().Describe());
            labels->Set(std::to_string(did), list);
        }
        buildingLabels = std::move(labels);
    }
    return buildingLabels;
}

AmountMapPtr Reward::ParseAmountDictOrEmpty(const DictPtr& dict, std::string_view key) {
    // Checking first separates a missing or null value, which gives an empty map, from a present
    // one, which goes on to the dictionary loader. A null dict throws here.
    const Value* v = Present(dict, key);
    if (!v) return std::make_shared<AmountMap>();
    return AmountDictionary::FromJSONDict(MVUtils::LoadDict(dict, key));
}

PositionMapPtr Reward::ParseAmountDictOrEmptyVector2(const DictPtr& dict, std::string_view key) {
    const Value* v = Present(dict, key);
    if (!v) return std::make_shared<PositionMap>();
    return AmountDictionary::FromJSONDictVector2(MVUtils::LoadDict(dict, key));
}

IdListPtr Reward::ParseIntListOrEmpty(const DictPtr& dict, std::string_view key) {
    auto ids = std::make_shared<IdList>();
    const Value* v = Present(dict, key);
    if (!v) return ids;
    ListPtr list = v->AsList();
    ids->reserve(list->Count());
    for (const Value& element : *list) ids->push_back(MVUtils::LoadIntObjectHelper(element));
    return ids;
}

RewardPtr Reward::FromDict(const DictPtr& dict) {
    if (!dict) return nullptr;
    DictPtr labels;
    // Labels stay null when the key is missing or null, so that BuildingLabels can generate them
    // later; an empty dictionary would count as labels already made.
    if (const Value* v = Present(dict, "building_labels")) labels = v->AsDictionary();
    return std::make_shared<Reward>(
        ParseAmountDictOrEmpty(dict, "resources"), ParseAmountDictOrEmpty(dict, BUILDINGS),
        ParseAmountDictOrEmptyVector2(dict, "building_positions"),
        ParseIntListOrEmpty(dict, RECIPES), ParseIntListOrEmpty(dict, MOVIES),
        ParseIntListOrEmpty(dict, COSTUMES), ParseIntListOrEmpty(dict, "cleared_land"),
        ParseIntListOrEmpty(dict, BUILDING_UNLOCKS),
        MVUtils::TryLoadBool(dict, RANDOM_LAND).value_or(false),
        MVUtils::TryLoadNullableString(dict, THOUGHT_ICON), std::move(labels));
}

RewardPtr Reward::FromObject(const Value& o) {
    if (o.IsNull()) return nullptr;
    // Checked by hand so that the error names the kind of value that was found.
    if (!o.IsDictionary())
        throw InvalidCastException(std::string("Unable to cast object of type '") + o.KindName() +
                                   "' to type 'Dictionary'.");
    return FromDict(o.AsDictionary());
}

ListPtr Reward::IdsToTexts(const IdList& ids) {
    ListPtr list = List::Create(ListKind::String);
    list->Reserve(ids.size());
    for (int32_t id : ids) list->Add(std::to_string(id));
    return list;
}

DictPtr Reward::ToDict() {
    // Room for the eleven keys set below.
    auto out = std::make_shared<Dictionary>(11);
    out->Set("resources", AmountDictionary::ToJSONDict(*resourceAmounts));
    out->Set(BUILDINGS, AmountDictionary::ToJSONDict(*buildingAmounts));
    out->Set("building_positions", AmountDictionary::ToJSONDict(*buildingPositions));
    out->Set(RECIPES, IdsToTexts(*recipesAwarded));
    out->Set(MOVIES, IdsToTexts(*moviesAwarded));
    out->Set(COSTUMES, IdsToTexts(*costumesAwarded));
    out->Set("cleared_land", IdsToTexts(*clearedLandsAwarded));
    out->Set(BUILDING_UNLOCKS, IdsToTexts(*buildingUnlocksAwarded));
    // May create and store the labels, which is why ToDict is not const. Later calls then write
    // the same labels again.
    out->Set("building_labels", BuildingLabels());
    out->Set(THOUGHT_ICON, Value(rewardThoughtIcon));
    out->Set(RANDOM_LAND, rewardRandomLand);
    return out;
}

DictPtr Reward::RewardToDict(const RewardPtr& reward) {
    return reward ? reward->ToDict() : nullptr;
}

RewardPtr Reward::Sum(const RewardPtr& a, const RewardPtr& b) {
    // With one side null the other pointer itself is returned, not a copy, so changes made through
    // the result also show in that operand. Two nulls give null.
    if (!a) return b;
    if (!b) return a;
    auto positions = std::make_shared<PositionMap>(*a->buildingPositions);
    // emplace does nothing for a did that is already there, so a's position wins when both rewards
    // place the same building.
    for (const auto& [did, position] : *b->buildingPositions) positions->emplace(did, position);
    // A missing icon on one side counts as a disagreement: "x" with none gives none.
    std::optional<std::string> icon =
        a->rewardThoughtIcon == b->rewardThoughtIcon ? a->rewardThoughtIcon : std::nullopt;
    // Labels are left out because the building counts may have grown; they are made anew from the
    // summed amounts on demand.
    return std::make_shared<Reward>(
        SumAmounts(*a->resourceAmounts, *b->resourceAmounts),
        SumAmounts(*a->buildingAmounts, *b->buildingAmounts), std::move(positions),
        MergeIds(*a->recipesAwarded, *b->recipesAwarded),
        MergeIds(*a->moviesAwarded, *b->moviesAwarded),
        MergeIds(*a->costumesAwarded, *b->costumesAwarded),
        MergeIds(*a->clearedLandsAwarded, *b->clearedLandsAwarded),
        MergeIds(*a->buildingUnlocksAwarded, *b->buildingUnlocksAwarded),
        a->rewardRandomLand || b->rewardRandomLand, std::move(icon));
}

RewardPtr operator+(const RewardPtr& a, const RewardPtr& b) { return Reward::Sum(a, b); }

void Reward::AddDataToTrigger(const DictPtr& data) const {
    if (!data)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    data->Set("resource_amounts", AmountDictionary::ToJSONDict(*resourceAmounts));
    data->Set(RECIPES, IdsToTexts(*recipesAwarded));
    data->Set(COSTUMES, IdsToTexts(*costumesAwarded));
    data->Set(BUILDING_UNLOCKS, IdsToTexts(*buildingUnlocksAwarded));
    IdList buildings;
    buildings.reserve(buildingAmounts->size());
    // Only the dids go into the trigger; the counts are dropped, so two of one building appear as
    // a single id.
    for (const auto& [did, count] : *buildingAmounts) buildings.push_back(did);
    data->Set(BUILDINGS, IdsToTexts(buildings));
}

}  // namespace town
