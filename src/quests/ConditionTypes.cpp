/*
 * Defines the keyword conditions through one table, where a row names the class to make, the
 * trigger types it listens to, the matchers it needs and the way it describes itself. FromRow
 * finds the row, builds the matchers from the condition's JSON object, makes the object and hands
 * everything to Parse. The object keeps a pointer to its row, and Description later follows that
 * row's wording, reading the matchers by their position. CompleteDialogCondition stands apart: its
 * constructor takes its matcher from an installed service instead of from a row.
 */
#include "quests/ConditionTypes.h"

#include <array>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/TextFormat.h"
#include "gui/screens/DialogMatcherService.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/KeyMatchers.h"
#include "quests/ResourceMatcher.h"
#include "quests/SimulatedMatcher.h"
#include "quests/UnlockableMatcher.h"

namespace town {

namespace {

// How a keyword condition describes itself. S is its simulated matcher (position 0), R its
// resource matcher (position 1, or 0 for "update_resource"); "given" is a matcher with
// requirements.
enum class Say {
    Empty,           // empty text
    Text,            // the key alone
    Subject,         // the key with the subject of the matcher at position 0
    SubjectOnly,     // the subject of the matcher at position 0
    // Only fits rows whose position 0 is a resource matcher, since the resource keys are looked up
    // there.
    ChangeResource,  // "balance" (else "delta") target and the resource; empty without either
    // Collect, Rush, Feed, MatchWish and Craft read positions 0 and 1, so their rows need the
    // letters "SR" in that order.
    Collect,         // S given: from S; else as rent of R
    Rush,            // S given: on S; else of R
    Feed,            // S and R, S only, or R
    MatchWish,       // both, S only, R only, or neither
    Craft,           // R at S, at S, R, or empty
    ProductionSlot,  // S given: at S; else the generic text
};

// Gives the rows one function pointer type although their classes differ. The object comes back
// without its row and its parsed data; FromRow supplies both before returning it.
template <class T>
std::shared_ptr<KeywordCondition> Make() {
    return std::make_shared<T>();
}

}  // namespace

// Matchers by letter, in list order: S simulated, R resource, Q quest, T task, C costume,
// E expansion, P pave, B button tap, M redemption, U unlockable.
struct KeywordCondition::Row {
    // Compared as exact text, and has to be unique: ConditionFactory uses it as a map key, and
    // FromRow takes the last row that matches.
    const char* keyword;
    std::shared_ptr<KeywordCondition> (*make)();
    std::vector<std::string> triggerTypes;
    // A letter's place in this text is its matcher's index in Matchers(): "SR" puts S at 0 and R
    // at 1, while "R" alone puts R at 0. Changing the order changes what Description reads.
    const char* matchers;
    // When false, FromRow ignores SIMULATED_EXISTS in the JSON and passes -1.
    bool readsExists;
    Say say;
    // Turned into a std::string for Text, Subject and ChangeResource, so it must not be null
    // there; the other kinds do not read it.
    const char* key;
};

namespace {

using K = KeywordCondition;

// clang-format off
const std::array<K::Row, 30>& Table() {
    // Static because conditions keep pointers to these rows for as long as they live. The size has
    // to equal the number of rows: a shorter list would leave rows with a null keyword, which
    // FromRow and Keywords read as text.
    static const std::array<K::Row, 30> rows{{
        {"update_resource", Make<ModifyResourceAmountCondition>, {"UpdateResource"}, "R", false, Say::ChangeResource, "!!COND_CHANGE_RESOURCE"},
        {"collect_rent", Make<CollectRentCondition>, {"RentPickup"}, "SR", false, Say::Collect, nullptr},
        {"rush_rent", Make<RushRentCondition>, {"RushRentAction"}, "SR", false, Say::Rush, nullptr},
        {"place", Make<PlaceCondition>, {"NewBuildingAction"}, "S", false, Say::Subject, "!!PLACE_SIMULATED_TYPE"},
        {"complete_building", Make<CompleteBuildingCondition>, {"CompleteBuildingAction"}, "SR", false, Say::Subject, "!!COND_BUILD"},
        {"move", Make<MoveCondition>, {"MoveAction"}, "S", false, Say::Subject, "!!COND_MOVE_OBJECT"},
        {"pave", Make<PaveCondition>, {"PaveAction"}, "P", false, Say::Text, "!!COND_PLACE_PATH"},
        {"feed_unit", Make<FeedUnitCondition>, {"FeedUnitAction"}, "SR", false, Say::Feed, nullptr},
        {"collect_match_bonus", Make<CollectMatchBonusCondition>, {"BonusPickup"}, "SR", false, Say::MatchWish, nullptr},
        {"redeem_reward", Make<RedeemRewardsCondition>, {"rra"}, "M", false, Say::SubjectOnly, nullptr},
        {"got_unlockable", Make<GotUnlockableCondition>, {"unlockable", "reevaluate"}, "U", false, Say::Subject, "!!COND_GET_UNLOCK"},
        {"complete_quest", Make<CompleteQuestCondition>, {"QuestCompleteAction"}, "Q", false, Say::Subject, "!!COND_COMPLETE_QUEST"},
        {"auto_quest_all_done", Make<AutoQuestAllDoneCondition>, {"AutoQuestAllDoneAction"}, "Q", false, Say::Empty, nullptr},
        {"start_quest", Make<StartQuestCondition>, {"QuestStartAction"}, "Q", false, Say::Subject, "!!COND_START_QUEST"},
        {"progress_quest", Make<ProgressQuestCondition>, {"QuestProgressAction"}, "Q", false, Say::Subject, "!!COND_PROGRESS_QUEST"},
        {"expand", Make<ExpandCondition>, {"NewExpansionAction"}, "E", false, Say::Text, "!!COND_BUY_EXPANSION"},
        {"remove_debris", Make<RemoveDebrisCondition>, {"DebrisCompleteAction"}, "S", false, Say::Subject, "!!COND_REMOVE_DEBRIS_TYPE"},
        {"start_building", Make<StartBuildingCondition>, {"NewBuildingAction"}, "SR", false, Say::Subject, "!!COND_START_BUILD"},
        {"craft_start", Make<CraftStartCondition>, {"CraftStartAction"}, "SR", false, Say::Craft, nullptr},
        {"craft_ready", Make<CraftReadyCondition>, {"CraftCompleteAction"}, "SR", false, Say::Craft, nullptr},
        {"craft_collect", Make<CraftCollectCondition>, {"CraftPickup"}, "SR", false, Say::Craft, nullptr},
        {"auto_quest_craft_collect", Make<AutoQuestCraftCollectCondition>, {"AutoQuestCraftCollectAction"}, "SR", false, Say::Craft, nullptr},
        {"purchase_production_slot", Make<PurchaseCraftingSlotCondition>, {"PurchaseCraftingSlotAction"}, "S", false, Say::ProductionSlot, nullptr},
        {"constructed", Make<ConstructedCondition>, {"contruction_complete"}, "S", false, Say::Subject, "!!PLACE_SIMULATED_TYPE"},
        {"tap_wanderer", Make<TapWandererCondition>, {"TapWandererAction"}, "S", true, Say::Subject, "!!COND_TAP"},
        {"hide_wanderer", Make<HideWandererCondition>, {"HideWandererAction"}, "S", true, Say::Subject, "!!COND_HIDE"},
        {"button_tap", Make<ButtonTapCondition>, {"ButtonTapAction"}, "B", false, Say::Text, "button_tap"},
        {"task_complete", Make<TaskCompleteCondition>, {"TaskCompleteAction"}, "T", false, Say::Text, "task_complete"},
        {"task_start", Make<TaskStartCondition>, {"TaskStartAction"}, "T", false, Say::Text, "task_start"},
        {"change_costume", Make<ChangeCostumeCondition>, {"ChangeCostumeAction"}, "C", false, Say::Text, "change_costume"},
    }};
    return rows;
}
// clang-format on

std::unique_ptr<IMatcher> MakeMatcher(char letter, const DictPtr& dict) {
    // Every matcher of a row reads the same JSON object, each picking out its own keys. A new
    // letter in the table needs a case here.
    switch (letter) {
        case 'S':
            return SimulatedMatcher::FromDict(dict);
        case 'R':
            return ResourceMatcher::FromDict(dict);
        case 'Q':
            return QuestMatcher::FromDict(dict);
        case 'T':
            return TaskMatcher::FromDict(dict);
        case 'C':
            return CostumeMatcher::FromDict(dict);
        case 'E':
            return ExpansionMatcher::FromDict(dict);
        case 'P':
            return PaveMatcher::FromDict(dict);
        case 'B':
            return ButtonTapMatcher::FromDict(dict);
        case 'M':
            return RedemptionMatcher::FromDict(dict);
        case 'U':
            return UnlockableMatcher::FromDict(dict);
    }
    // Reached only when a row uses a letter that has no case above.
    throw InvalidOperationException(std::string("No matcher for ") + letter);
}

std::string Localised(const std::string& text) { return Language::Get(text); }

std::string Format(const char* key, std::initializer_list<std::string> args) {
    std::vector<Value> values;
    for (const std::string& arg : args) values.emplace_back(arg);
    const std::string pattern = Localised(key);
    // Without arguments the pattern is returned as it is, never passing through TextFormat. With
    // more than two, only the first two are used, so a longer pattern needs another case.
    switch (values.size()) {
        case 0:
            return pattern;
        case 1:
            return TextFormat::Format(pattern, {values[0]});
        default:
            return TextFormat::Format(pattern, {values[0], values[1]});
    }
}

}  // namespace

std::shared_ptr<KeywordCondition> KeywordCondition::FromRow(const std::string& keyword,
                                                            const DictPtr& dict) {
    const Row* found = nullptr;
    // The comparison is by text, not by pointer, because the left side is a std::string. A null
    // result after the loop means the keyword has no row.
    for (const Row& candidate : Table())
        if (keyword == candidate.keyword) found = &candidate;
    if (!found) throw ArgumentException("No keyword condition \"" + keyword + "\"");
    // Read before the matchers so that their errors can name the condition.
    const uint32_t id = MVUtils::LoadUint(dict, ID);
    MatcherList matchers;
    // An ArgumentException from a matcher is thrown again with the condition's id in front;
    // exceptions of unrelated types leave unchanged.
    try {
        for (const char* letter = found->matchers; *letter; ++letter)
            matchers.push_back(MakeMatcher(*letter, dict));
        // Index 0 exists here, since the row's first letter has just produced a matcher. The type
        // is checked at load time, so an unlockable condition without one is refused instead of
        // being built.
        if (*found->matchers == 'U' && !matchers[0]->IsRequired(UnlockableMatcher::UNLOCKABLE_TYPE))
            throw ArgumentException("\"got_unlockable\" needs \"unlockable_type\"");
    } catch (const ArgumentException& error) {
        throw ArgumentException("Invalid condition " + std::to_string(id) + ": " + error.Message());
    }
    std::shared_ptr<KeywordCondition> condition = found->make();
    // Has to be set before the condition is used, because Description dereferences it without a
    // check.
    condition->row = found;
    // -1 stands for no value, both for rows that do not read the key and for objects that lack it.
    const int32_t exists =
        found->readsExists ? MVUtils::TryLoadInt(dict, SIMULATED_EXISTS).value_or(-1) : -1;
    condition->Parse(dict, found->keyword, found->triggerTypes, std::move(matchers), exists);
    return condition;
}

// ConditionFactory fills its table from this list, so a new row becomes loadable without a change
// there.
std::vector<std::string> KeywordCondition::Keywords() {
    std::vector<std::string> keywords;
    for (const Row& row : Table()) keywords.emplace_back(row.keyword);
    return keywords;
}

// A position past the row's letters counts as not given: asking a row with only "S" about position
// 1 gives false instead of reading beyond the list.
bool KeywordCondition::Given(size_t position) const {
    return position < Matchers().size() && Matchers()[position]->HasRequirements();
}

// Unlike Given, this does not check the position, so the caller must know that the row has a
// matcher there. The matcher's text goes through Language before it is used.
std::string KeywordCondition::Subject(size_t position, Game* game) const {
    return Localised(Matchers()[position]->DescribeSubject(game));
}

std::string KeywordCondition::Description(Game* game) const {
    // These positions hold for rows that start with "S" or "SR". The "update_resource" row has its
    // resource matcher at 0, which is why ChangeResource uses the number directly.
    constexpr size_t S = 0, R = 1;
    switch (row->say) {
        case Say::Empty:
            return "";
        case Say::Text:
            return Localised(row->key);
        case Say::Subject:
            return Format(row->key, {Subject(0, game)});
        case Say::SubjectOnly:
            return Subject(0, game);
        case Say::ChangeResource: {
            const IMatcher& resource = *Matchers()[0];
            // The balance wins when both keys are required. With only a delta whose target is 5,
            // the pattern receives 5 and then the resource's subject.
            const char* amountKey =
                resource.IsRequired(ResourceMatcher::BALANCE) ? ResourceMatcher::BALANCE
                : resource.IsRequired(ResourceMatcher::DELTA) ? ResourceMatcher::DELTA
                                                              : nullptr;
            if (!amountKey) return "";
            return Format(row->key, {resource.GetTarget(amountKey), Subject(0, game)});
        }
        case Say::Collect:
            // The place wins even when a resource is given too. With neither given, the text below
            // still uses the resource matcher's subject.
            if (Given(S)) return Format("!!COND_COLLECT_FROM", {Subject(S, game)});
            return Format("!!COND_COLLECT_AS_RENT", {Subject(R, game)});
        case Say::Rush:
            // The same choice as for Collect: place first, otherwise the resource matcher's
            // subject.
            if (Given(S)) return Format("!!COND_RUSH_COLLECTION_ON_PLACE", {Subject(S, game)});
            return Format("!!COND_RUSH_RESOURCE_COLLECTION", {Subject(R, game)});
        case Say::Feed:
            // The pair has to be tested first; the test for S alone would also be true and would
            // drop the resource from the text.
            if (Given(S) && Given(R))
                return Format("!!COND_FEED_UNIT_RESOURCE", {Subject(S, game), Subject(R, game)});
            if (Given(S)) return Format("!!COND_FEED_UNIT", {Subject(S, game)});
            // Also the text when neither is given, as Feed has no general wording, unlike
            // MatchWish below.
            return Format("!!COND_FEED_SOMEONE_RESOURCE", {Subject(R, game)});
        case Say::MatchWish:
            if (Given(S) && Given(R))
                return Format("!!COND_MATCH_WISH_ALL", {Subject(S, game), Subject(R, game)});
            if (Given(S)) return Format("!!COND_MATCH_WISH_CHARACTER", {Subject(S, game)});
            if (Given(R)) return Format("!!COND_MATCH_WISH_RESOURCE", {Subject(R, game)});
            // Reached only when neither matcher has requirements; the pattern takes no arguments.
            return Format("!!COND_MATCH_WISH_ANY", {});
        case Say::Craft:
            // The resource is the first argument and the place the second, the reverse of Feed and
            // MatchWish, so the localised pattern has to number them that way.
            if (Given(S) && Given(R))
                return Format("!!COND_CRAFT_RESOURCE_AT_PLACE",
                              {Subject(R, game), Subject(S, game)});
            if (Given(S)) return Format("!!COND_CRAFT_AT", {Subject(S, game)});
            if (Given(R)) return Format("!!COND_CRAFT", {Subject(R, game)});
            // A craft condition with no requirements has no text, so callers must expect an empty
            // description.
            return "";
        case Say::ProductionSlot:
            // Only S is asked for, because this kind's row has no resource matcher.
            if (Given(S)) return Format("!!COND_PURCHASE_PRODUCTION_SLOT", {Subject(S, game)});
            return Format("!!COND_PURCHASE_PRODUCTION_SLOT_GENERIC", {});
    }
    // Every kind listed in Say returns above, so a new one without a case would end up with empty
    // text here.
    return "";
}

namespace {

MatchableCondition::MatcherList DialogMatchers(uint32_t targetDialogId) {
    // The service is looked up each time a dialog condition is constructed, so it has to be
    // installed before the first one is made; otherwise construction throws.
    const DialogMatcherService* dialogs = ServiceRegistry<DialogMatcherService>::Installed();
    if (!dialogs) throw InvalidOperationException("No dialog matcher is installed");
    MatchableCondition::MatcherList matchers;
    // The list holds this single matcher, tied to the one dialog id given.
    matchers.push_back(dialogs->ClosedSequenceMatcher(targetDialogId));
    return matchers;
}

}  // namespace

// Built in code with count 1 and no prerequisites. It listens to five dialog trigger types, and
// the matcher for targetDialogId narrows them to one dialog. DialogMatchers runs while the base is
// being built, so its exception means that no condition comes into being. The final -1 is the same
// no-value mark that FromRow passes.
CompleteDialogCondition::CompleteDialogCondition(uint32_t id, uint32_t targetDialogId)
    : MatchableCondition(
          id, 1, LOAD_TOKEN,
          std::vector<std::string>{"dialogtrigger_character", "dialogtrigger_quest_start",
                                   "dialogtrigger_quest_complete",
                                   "dialogtrigger_booty_quest_complete", "dialogtrigger_level_up"},
          DialogMatchers(targetDialogId), {}, -1) {}

}  // namespace town
