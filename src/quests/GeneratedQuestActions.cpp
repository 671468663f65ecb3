/*
 * Creates, hands in and cleans up generated quests through actions that change the running game
 * and the saved one separately. Process and Apply work on the Game, while Confirm edits the saved
 * dictionary, where creation adds two entries under "farm": the definition and the quest's
 * progress record. Creation keeps the quest that BuildStates registers, so Process or Apply has to
 * run before Confirm for the live record to be saved. Random and auto quests share these steps but
 * use separate last-id counters, and auto quests also keep a memory of recent kinds.
 */
#include "quests/GeneratedQuestActions.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "economy/rewards/RewardStateService.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/ConditionState.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

constexpr const char* GENERATED_DEFINITIONS = "generated_quest_definition";
constexpr const char* QUESTS = "quests";

// A missing farm is attached to the game state as well as returned, so that what callers write
// into it ends up in the save.
DictPtr FarmOf(const DictPtr& gameState) {
    DictPtr farm = MVUtils::TryLoadDict(gameState, "farm");
    if (!farm) {
        farm = Dictionary::Create();
        gameState->Set("farm", farm);
    }
    return farm;
}

// A saved entry's "did", a number or its text, as an unsigned 32-bit number.
std::optional<uint32_t> SavedDid(const Value& entry) {
    const DictPtr saved = entry.IsDictionary() ? entry.AsDictionary() : nullptr;
    const Value* did = saved ? saved->Find("did") : nullptr;
    if (!did || did->IsNull()) return std::nullopt;
    const std::string text = did->IsString() ? did->AsString() : did->ToString();
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned target only digits parse, so "-1", an empty text and "12x" all give no id
    // rather than a wrong one.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::unique_ptr<ConditionState> Hydrated(const ConditionPtr& condition,
                                         const ConditionalProgress& progress, Game& game) {
    auto state = std::make_unique<ConditionState>(condition);
    state->Hydrate(progress, &game);
    return state;
}

}  // namespace

// --- Creation --------------------------------------------------------------------------------

GeneratedQuestCreateAction::GeneratedQuestCreateAction(const char* type, DefinitionPtr definition)
    : PersistedTriggerableAction(type, Identity::Null()), questDef(std::move(definition)) {}

GeneratedQuestCreateAction::DefinitionPtr GeneratedQuestCreateAction::DefinitionOf(
    const DictPtr& data) {
    return QuestDefinition::FromDict(MVUtils::LoadDict(data, QUEST_DEF));
}

DictPtr GeneratedQuestCreateAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set(QUEST_DEF, questDef->ToDict());
    return data;
}

// Registers the definition, then gives its quest hydrated start and end states. On false the quest
// member is null, which Confirm relies on to choose its fallback record.
bool GeneratedQuestCreateAction::BuildStates(Game& game) {
    quest = game.questManager ? game.questManager->AddQuestDefinition(questDef) : nullptr;
    if (!quest) {
        MVUtils::WarningLog("Generated quest " + std::to_string(questDef->Did()) +
                            " not registered: kind switched off");
        return false;
    }
    const auto& start = questDef->Start().Chunks;
    // Only the first start chunk gets a state; with no start chunks the start conditions are left
    // as they are.
    if (!start.empty())
        quest->SetStartConditions(Hydrated(start.front().Condition, quest->StartProgress(), game));
    const auto& end = questDef->End().Chunks;
    // With three end chunks this is 3 when each has its own state and otherwise 1; with none it is
    // 0, so end[i] stays in range.
    const size_t states = OneEndStatePerChunk() ? end.size() : std::min<size_t>(end.size(), 1);
    for (size_t i = 0; i < states; ++i)
        quest->EndConditions().push_back(Hydrated(end[i].Condition, quest->EndProgress(), game));
    return true;
}

// The memory of recent kinds is noted even with the kind switched off, so that a replay
// confirms the same saved game as the live record did.
void GeneratedQuestCreateAction::Process(Game& game) {
    BuildStates(game);
    Remember(game);
}

void GeneratedQuestCreateAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    // BuildStates comes before RegisterQuest, which needs the quest it sets; the last id and the
    // memory are updated even when it returns false.
    const bool built = BuildStates(game);
    RaiseLastId();
    Remember(game);
    if (built) game.questManager->RegisterQuest(game, *quest);
}

// To be run once per game state: both lists are appended to without a search for the same did.
void GeneratedQuestCreateAction::Confirm(const DictPtr& gameState) {
    const DictPtr farm = FarmOf(gameState);
    MVUtils::GetOrCreateList(farm, GENERATED_DEFINITIONS, ListKind::Any)
        ->Add(Value(questDef->ToDict()));
    // A replay with the kind switched off has no record: a fresh one keeps the save as it was.
    const Quest fresh(questDef->Did(), ConditionalProgress(), ConditionalProgress(), std::nullopt,
                      std::nullopt, false);
    MVUtils::GetOrCreateList(farm, QUESTS, ListKind::Any)
        ->Add(Value(quest ? quest->ToDict() : fresh.ToDict()));
    ConfirmLastId(gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

// Keeps the larger value: with 12 stored, an action for quest 10 leaves it at 12, and one for
// quest 15 raises it to 15.
void RandomQuestCreateAction::RaiseLastId() const {
    QuestDefinition::LastRandomQuestId =
        std::max(QuestDefinition::LastRandomQuestId, Definition()->Did());
}

// Saves the shared counter and not this action's own did, since the counter may already stand at a
// later quest.
void RandomQuestCreateAction::ConfirmLastId(const DictPtr& gameState) const {
    FarmOf(gameState)->Set("random_quest_id", QuestDefinition::LastRandomQuestId);
}

void AutoQuestCreateAction::RaiseLastId() const {
    QuestDefinition::LastAutoQuestId =
        std::max(QuestDefinition::LastAutoQuestId, Definition()->Did());
}

void AutoQuestCreateAction::Remember(Game& game) const {
    if (game.autoQuestDatabase)
        game.autoQuestDatabase->AddPreviousAutoQuests(Definition()->AutoQuestID(),
                                                      Definition()->AutoQuestCharacterID());
}

void AutoQuestCreateAction::ConfirmLastId(const DictPtr& gameState) const {
    FarmOf(gameState)->Set("auto_quest_id", QuestDefinition::LastAutoQuestId);
    AutoQuestDatabase::WritePreviousAutoQuestDataToGameState(gameState);
}

// --- Clean-up --------------------------------------------------------------------------------

GeneratedQuestCleanupAction::GeneratedQuestCleanupAction(const char* type, uint32_t questId)
    : PersistedTriggerableAction(type, Identity::Null()), questId(questId) {}

uint32_t GeneratedQuestCleanupAction::QuestIdOf(const DictPtr& data) {
    return MVUtils::LoadUint(data, "did");
}

DictPtr GeneratedQuestCleanupAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", questId);
    return data;
}

void GeneratedQuestCleanupAction::Process(Game& game) {
    if (game.questManager) game.questManager->DeactivateQuest(game, NewestOfKind());
}

// A list that is missing is not created, and a did that is not found leaves its list unchanged;
// FarmOf still adds an empty farm if there was none.
void GeneratedQuestCleanupAction::Confirm(const DictPtr& gameState) {
    const DictPtr farm = FarmOf(gameState);
    if (const ListPtr quests = MVUtils::TryLoadList(farm, QUESTS, ListKind::Any)) {
        for (size_t i = 0; i < quests->Count(); ++i) {
            // An entry without a readable did gives an empty optional, which is unequal to any id,
            // so it is passed over.
            if (SavedDid(quests->Get(i)) != questId) continue;
            quests->RemoveAt(i);
            break;
        }
    }
    if (const ListPtr definitions =
            MVUtils::TryLoadList(farm, GENERATED_DEFINITIONS, ListKind::Any)) {
        // Searches from the back, so of duplicate dids the latest goes: for quest 7, [7, 9, 7]
        // becomes [7, 9]. Testing i before it is decremented ends the loop on an empty list before
        // any Get.
        for (size_t i = definitions->Count(); i-- > 0;) {
            if (SavedDid(definitions->Get(i)) != questId) continue;
            definitions->RemoveAt(i);
            break;
        }
    }
    PersistedTriggerableAction::Confirm(gameState);
}

RandomQuestCleanupAction::RandomQuestCleanupAction(const Quest& quest)
    : RandomQuestCleanupAction(quest.Did()) {}

uint32_t RandomQuestCleanupAction::NewestOfKind() const {
    return QuestDefinition::LastRandomQuestId;
}

AutoQuestCleanupAction::AutoQuestCleanupAction(const Quest& quest)
    : AutoQuestCleanupAction(quest.Did()) {}

uint32_t AutoQuestCleanupAction::NewestOfKind() const { return QuestDefinition::LastAutoQuestId; }

// --- Hand-in -----------------------------------------------------------------------------------

AutoQuestAllDoneAction::AutoQuestAllDoneAction(uint32_t questId)
    : PersistedTriggerableAction(TYPE, Identity::Null()), questId(questId) {}

std::shared_ptr<AutoQuestAllDoneAction> AutoQuestAllDoneAction::FromDict(const DictPtr& data) {
    return std::make_shared<AutoQuestAllDoneAction>(MVUtils::LoadUint(data, "did"));
}

DictPtr AutoQuestAllDoneAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", questId);
    return data;
}

TriggerPtr AutoQuestAllDoneAction::CreateTrigger(const DictPtr& /*data*/) {
    // The trigger names the id "quest_id" while the saved action uses "did"; the lambda copies the
    // number and so does not depend on the action's lifetime.
    const int32_t id = static_cast<int32_t>(questId);
    return triggerable.BuildTrigger(
        "AutoQuestAllDoneAction", [id](DictPtr& more) { more->Set("quest_id", id); }, std::nullopt,
        std::nullopt);
}

AutoQuestCraftCollectAction::AutoQuestCraftCollectAction(int32_t recipeId, int32_t count)
    : PersistedSimulatedAction(TYPE, Identity::Null(), "AutoQuestCraftCollectAction"),
      recipeId(recipeId),
      count(count) {
    auto amounts = std::make_shared<AmountMap>();
    // The amount is negated so that applying the reward takes items away: recipe 40 with count 3
    // becomes {40: -3}.
    amounts->emplace(recipeId, -count);
    reward = std::make_shared<Reward>(amounts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, false, std::nullopt);
}

std::shared_ptr<AutoQuestCraftCollectAction> AutoQuestCraftCollectAction::FromDict(
    const DictPtr& data) {
    // The reward is not saved with the action; the constructor rebuilds it from these two numbers.
    return std::make_shared<AutoQuestCraftCollectAction>(MVUtils::LoadInt(data, "recipe_id"),
                                                         MVUtils::LoadInt(data, "count"));
}

DictPtr AutoQuestCraftCollectAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("recipe_id", recipeId);
    data->Set("count", count);
    return data;
}

void AutoQuestCraftCollectAction::Process(Game& game) { game.ApplyReward(reward, GetTime(), true); }

void AutoQuestCraftCollectAction::Apply(Game& game, uint64_t utcNow) {
    game.ApplyReward(reward, GetTime(), true);
    PersistedSimulatedAction::Apply(game, utcNow);
}

// The saved game gets the same negative reward through the reward service, so that its amounts
// follow those of the running game.
void AutoQuestCraftCollectAction::Confirm(const DictPtr& gameState) {
    RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

void AutoQuestCraftCollectAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    reward->AddDataToTrigger(data);
    data->Set("recipe_id", recipeId);
}

}  // namespace town
