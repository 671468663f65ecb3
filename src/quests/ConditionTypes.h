// The keyword conditions: each counts the triggers of its types that its matchers accept. They
// differ only in keyword, trigger types, matchers and description, which one table in
// ConditionTypes.cpp gives, a row per keyword.
#pragma once

#include <memory>
#include <string>

#include "quests/MatchableCondition.h"

namespace town {

class KeywordCondition : public MatchableCondition {
  public:
    struct Row;

    // The condition of the keyword's row from its JSON object: its matchers, then the common
    // keys, then "simulated_exists" where the row reads it. A missing "id" is the accessor's
    // error; invalid matcher data the ArgumentException "Invalid condition <id>: <reason>".
    static std::shared_ptr<KeywordCondition> FromRow(const std::string& keyword,
                                                     const DictPtr& dict);
    // Every keyword of the table, in table order.
    static std::vector<std::string> Keywords();

    // The row's description, its key and subjects passed through the language table.
    std::string Description(Game* game) const override;

  protected:
    template <class T>
    static std::shared_ptr<T> Load(const DictPtr& dict) {
        return std::static_pointer_cast<T>(FromRow(T::LOAD_TOKEN, dict));
    }

  private:
    // The localised subject of the matcher at a position.
    std::string Subject(size_t position, Game* game) const;
    bool Given(size_t position) const;

    const Row* row = nullptr;
};

#define TOWN_KEYWORD_CONDITION(Name, keyword)          \
  public:                                              \
    static constexpr const char* LOAD_TOKEN = keyword; \
    static std::shared_ptr<Name> FromDict(const DictPtr& dict) { return Load<Name>(dict); }

// The four craft keywords: a building matcher and a resource matcher.
class CraftCondition : public KeywordCondition {
  public:
    static constexpr size_t BUILDING_MATCHER = 0, RESOURCE_MATCHER = 1;
};

// clang-format off
class ModifyResourceAmountCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ModifyResourceAmountCondition, "update_resource") static constexpr size_t RESOURCE_MATCHER = 0; };
class CollectRentCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(CollectRentCondition, "collect_rent") static constexpr size_t BUILDING_MATCHER = 0, RESOURCE_MATCHER = 1; };
class RushRentCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(RushRentCondition, "rush_rent") static constexpr size_t BUILDING_MATCHER = 0, RESOURCE_MATCHER = 1; };
class PlaceCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(PlaceCondition, "place") };
class CompleteBuildingCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(CompleteBuildingCondition, "complete_building") static constexpr size_t BUILDING_MATCHER = 0, RESOURCE_MATCHER = 1; };
class MoveCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(MoveCondition, "move") static constexpr size_t TARGET_MATCHER = 0; };
class PaveCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(PaveCondition, "pave") };
class FeedUnitCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(FeedUnitCondition, "feed_unit") static constexpr size_t UNIT_MATCHER = 0, RESOURCE_MATCHER = 1; };
class CollectMatchBonusCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(CollectMatchBonusCondition, "collect_match_bonus") static constexpr size_t RESIDENT_MATCHER = 0, RESOURCE_MATCHER = 1; };
class RedeemRewardsCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(RedeemRewardsCondition, "redeem_reward") static constexpr size_t REDEMPTION_MATCHER = 0; };
class GotUnlockableCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(GotUnlockableCondition, "got_unlockable") static constexpr size_t UNLOCKABLE_MATCHER = 0; };
class CompleteQuestCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(CompleteQuestCondition, "complete_quest") static constexpr size_t QUEST_MATCHER = 0; };
class AutoQuestAllDoneCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(AutoQuestAllDoneCondition, "auto_quest_all_done") static constexpr size_t QUEST_MATCHER = 0; };
class StartQuestCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(StartQuestCondition, "start_quest") static constexpr size_t QUEST_MATCHER = 0; };
class ProgressQuestCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ProgressQuestCondition, "progress_quest") static constexpr size_t QUEST_MATCHER = 0; };
class ExpandCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ExpandCondition, "expand") };
class RemoveDebrisCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(RemoveDebrisCondition, "remove_debris") static constexpr size_t DEBRIS_MATCHER = 0; };
class StartBuildingCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(StartBuildingCondition, "start_building") static constexpr size_t BUILDING_MATCHER = 0, RESOURCE_MATCHER = 1; };
class CraftStartCondition : public CraftCondition { TOWN_KEYWORD_CONDITION(CraftStartCondition, "craft_start") };
class CraftReadyCondition : public CraftCondition { TOWN_KEYWORD_CONDITION(CraftReadyCondition, "craft_ready") };
class CraftCollectCondition : public CraftCondition { TOWN_KEYWORD_CONDITION(CraftCollectCondition, "craft_collect") };
class AutoQuestCraftCollectCondition : public CraftCondition { TOWN_KEYWORD_CONDITION(AutoQuestCraftCollectCondition, "auto_quest_craft_collect") };
class PurchaseCraftingSlotCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(PurchaseCraftingSlotCondition, "purchase_production_slot") static constexpr size_t BUILDING_MATCHER = 0; };
class ConstructedCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ConstructedCondition, "constructed") };
class TapWandererCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(TapWandererCondition, "tap_wanderer") static constexpr size_t WANDERER_MATCHER = 0; };
class HideWandererCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(HideWandererCondition, "hide_wanderer") static constexpr size_t WANDERER_MATCHER = 0; };
class ButtonTapCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ButtonTapCondition, "button_tap") };
class TaskCompleteCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(TaskCompleteCondition, "task_complete") };
class TaskStartCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(TaskStartCondition, "task_start") };
class ChangeCostumeCondition : public KeywordCondition { TOWN_KEYWORD_CONDITION(ChangeCostumeCondition, "change_costume") };
// clang-format on

#undef TOWN_KEYWORD_CONDITION

// Passes once the dialog sequence with its id was closed; built in code by quest definitions.
// It has no description.
class CompleteDialogCondition : public MatchableCondition {
  public:
    static constexpr const char* LOAD_TOKEN = "NOT LOADABLE";
    // Count 1, no prerequisites, no exists id, the five dialog trigger types, and the dialog
    // queue's matcher of the sequence.
    CompleteDialogCondition(uint32_t id, uint32_t targetDialogId);
};

}  // namespace town
