// The dialog queue mode's quest records: the quest dialog each prompt type and quest kind asks
// for, the quest-line reward derived from the prompt, and the ways out bound to the queue.
#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestLineDialog.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/ConditionState.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/ShowingDialog.h"
#include "session/modes/ShowingDialogQuestExits.h"

namespace town {

namespace {

using Mode = Session::ShowingDialog;
using RecordPtr = std::shared_ptr<DialogInputData>;
namespace qd = quest_dialog_names;

// Common prefix of this file's log lines and exception texts, so a failed record can be traced to
// the quest dialogs.
const std::string kLog = "SessionShowingDialog.CreateQuestDialog - ";

// For steps that cannot go on without a game: it throws instead of returning null, so callers use
// the reference unchecked. The two Retrieve methods below test for null themselves and do not come
// through here.
Game& GameOf(Session& session) {
    Game* game = session.TheGame().get();
    if (!game) throw InvalidOperationException(kLog + "no game");
    return *game;
}

QuestManager& Quests(Session& session) {
    Game& game = GameOf(session);
    if (!game.questManager) throw InvalidOperationException(kLog + "no quest manager");
    return *game.questManager;
}

// The record's quest, else the newest of the set; an empty set is an InvalidOperationException.
uint32_t QuestDidOf(const QuestDialogInputData& record, const QuestManager::DidSet& newest) {
    // The test is for presence, not value, so an id of 0 still counts as the record's own. Without
    // an id, the result depends on which set the caller passes: active quests for a start,
    // completed ones for an end.
    return record.QuestId() ? *record.QuestId() : newest.Last();
}

// A missing key gives an empty text, so a prompt without a "type" fails later as an unknown type,
// not here.
std::string Text(const DictPtr& prompt, const char* key) {
    return MVUtils::LoadString(prompt, key, std::string());
}

// The context's "rewards", in list order.
KXUIBuilder::Rewards ContextRewards(const DictPtr& context) {
    KXUIBuilder::Rewards rewards;
    // No context and a context without the list both mean no rewards; neither is an error.
    if (!context) return rewards;
    if (const ListPtr list = MVUtils::TryLoadList(context, "rewards", ListKind::Any))
        for (const Value& reward : *list) rewards.push_back(Reward::FromObject(reward));
    return rewards;
}

// The first key of the reward's table under `key`, as a did; not a number fails the record.
int32_t FirstDid(const DictPtr& reward, const char* key) {
    const DictPtr table = MVUtils::LoadDict(reward, key);
    if (!table || table->Count() == 0) throw KeyNotFoundException(kLog + key + " is empty");
    // The did is the key, not the value: a table {"12": 1} gives 12. Further entries are ignored,
    // since one big picture can show one item.
    return NumberText::ParseInt32(table->begin()->first);
}

// Logs and then throws, and never returns, so the code after a failed check can use the pointer it
// tested.
[[noreturn]] void Fail(const std::string& what) {
    MVUtils::ErrorLog(Value(kLog + what));
    throw NullReferenceException(kLog + what);
}

// What a quest line's big reward shows: the named building's or recipe product's picture and
// name; empty for a reward naming neither.
struct BigReward {
    std::string texture;
    std::string name;
};

// A building wins when the reward names both a building and a recipe. An unknown building or
// recipe fails the record, whereas a missing picture or name only leaves that field empty.
BigReward DeriveBigReward(Game& game, const DictPtr& reward) {
    BigReward big;
    if (reward->ContainsKey(Reward::BUILDINGS)) {
        const int32_t did = FirstDid(reward, Reward::BUILDINGS);
        const std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(std::optional<std::string>("building"), did);
        if (!blueprint) Fail("blueprint is null");
        // One Value serves both lookups. Each use depends on its own lookup succeeding, so a
        // portrait left over from the first cannot end up as the name.
        Value value;
        if (blueprint->Invariable().TryGetValue("portrait", value) && value.IsString())
            big.texture = value.AsString();
        if (blueprint->Invariable().TryGetValue("name", value) && value.IsString())
            big.name = Language::Get(value.AsString());
    } else if (reward->ContainsKey(Reward::RECIPES)) {
        const int32_t id = FirstDid(reward, Reward::RECIPES);
        // Checked before GetRecipeById, whose result is dereferenced at once on the next line.
        if (!game.craftManager || !game.craftManager->ContainsRecipe(id)) Fail("recipe is null");
        // A recipe has its picture and name through its product: the recipe's id leads to a
        // product id, and that id is looked up among the resources.
        const int32_t product = game.craftManager->GetRecipeById(id)->productId;
        const ResourceTable* resources =
            game.resourceManager ? &game.resourceManager->Resources() : nullptr;
        const auto found = resources ? resources->find(product) : ResourceTable::const_iterator();
        // The table is tested first because without one the iterator is default-constructed and
        // must not be compared or dereferenced.
        if (resources && found != resources->end() && found->second) {
            big.texture = found->second->GetResourceTexture().value_or("");
            big.name = Language::Get(found->second->Name());
        }
    }
    return big;
}

}  // namespace

// Fills the result in two steps: the icon is read first, so it survives the early return for an
// incomplete prompt; texts and reward follow only when all four required fields are present.
Session::ShowingDialog::QuestLinePrompt Session::ShowingDialog::ReadQuestLinePrompt(
    Session& session, const QuestDialogInputData& record, const std::string& type) {
    const DictPtr& prompt = record.PromptData();
    MVUtils::DebugLog(
        Value(kLog + "Is " + type + ", going to get heading, body, portrait, and reward"));
    QuestLinePrompt read;
    read.rewardTexture = Text(prompt, "icon");
    bool whole = true;
    for (const char* key : {"heading", "body", "portrait", "reward"})
        whole = whole && prompt->ContainsKey(key);
    // Incomplete is logged, not thrown: the dialog still appears, with empty texts and at most the
    // icon. Only presence counts here, so a field that is there but empty passes.
    if (!whole) {
        MVUtils::ErrorLog(Value("Dialog sequenceId " + std::to_string(record.SequenceId()) +
                                " prompt type '" + type +
                                "' needs to contain all of the following fields: 'heading', "
                                "'body', 'portrait', 'reward'"));
        return read;
    }
    read.heading = Text(prompt, "heading");
    read.body = Text(prompt, "body");
    read.portrait = Text(prompt, "portrait");
    const DictPtr reward = MVUtils::LoadDict(prompt, "reward");
    // The key exists by now, so null means its value could not be loaded as a table, and that
    // fails the record.
    if (!reward) throw NullReferenceException(kLog + "reward is null");
    const BigReward big = DeriveBigReward(GameOf(session), reward);
    read.rewardName = big.name;
    // The prompt's own icon takes precedence over the derived picture. The reward's name is taken
    // from the derivation either way.
    if (read.rewardTexture.empty()) read.rewardTexture = big.texture;
    // A reward with just a building gets no row. One with a building and resources shows the
    // building large and the resources in the row.
    if (reward->ContainsKey("resources")) {
        // The big reward shows on its own; the row holds the rest.
        const DictPtr rest = reward->DeepCopy();
        rest->Remove(Reward::BUILDINGS);
        rest->Remove(Reward::RECIPES);
        RewardPtr row = Reward::FromDict(rest);
        if (!row) MVUtils::DebugLog(Value(kLog + "promptReward is null"));
        read.rewards.push_back(std::move(row));
    }
    return read;
}

std::shared_ptr<const QuestDefinition> Session::ShowingDialog::RetrieveQuestDefinition(
    Session& session, uint32_t questDid) {
    const Game* game = session.TheGame().get();
    const Quest* quest =
        game && game->questManager ? game->questManager->GetQuest(questDid) : nullptr;
    // A non-null quest implies that game and manager were both found above, so they are used here
    // without another test.
    return quest ? game->questManager->GetQuestDefinition(quest->Did()) : nullptr;
}

std::optional<std::vector<ConditionDescription>>
Session::ShowingDialog::RetrieveQuestConditionDescriptions(Session& session, uint32_t questDid) {
    Game* game = session.TheGame().get();
    const Quest* quest =
        game && game->questManager ? game->questManager->GetQuest(questDid) : nullptr;
    // Not registered gives no value, which differs from a registered quest without end conditions:
    // that one gives an empty list.
    if (!quest) return std::nullopt;
    std::vector<ConditionDescription> steps;
    // One condition may describe itself in several steps. Two conditions with one and two
    // descriptions give three steps, the first condition's step leading.
    for (const auto& condition : quest->EndConditions())
        for (ConditionDescription& step : condition->Describe(game)) steps.push_back(step);
    return steps;
}

// Works in stages: make sure the record has a prompt, read it, prepare the ways out, pick the
// builder by type and quest kind, then attach the exits. Null means nothing to show; an exception
// means the record is broken. In both cases the queue drops the record and tries the next.
std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateQuestDialog(const RecordPtr& given,
                                                                       const VisitPtr& visit,
                                                                       Session& session) {
    std::shared_ptr<QuestDialogInputData> record =
        std::dynamic_pointer_cast<QuestDialogInputData>(given);
    // The cast also yields null for a null record, so that case ends here too.
    if (!record) throw InvalidCastException(kLog + "not a quest record");
    // The random quest's dialogs may come back from a save without their prompts.
    if (!record->PromptData()) {
        // The sequence id tells which of the two random quest dialogs to rebuild, always for the
        // last random quest. A record with another sequence has no source for its prompt and is an
        // error.
        const uint32_t sequence = record->SequenceId();
        RecordPtr rebuilt;
        if (sequence == QuestDefinition::RANDOM_QUEST_START_DIALOG)
            rebuilt = QuestDefinition::RecreateRandomQuestStartInputData(
                GameOf(session), QuestDefinition::LastRandomQuestId);
        else if (sequence == QuestDefinition::RANDOM_QUEST_END_DIALOG)
            rebuilt = QuestDefinition::RecreateRandomQuestCompleteInputData(
                GameOf(session), QuestDefinition::LastRandomQuestId);
        else
            throw NullReferenceException(kLog + "the record of sequence " +
                                         std::to_string(sequence) + " has no prompt");
        // No random quest to rebuild it from (logged where it was looked for).
        if (!rebuilt) return nullptr;
        // The rebuilt record replaces the given one for the rest of this call; the queue's own
        // entry is not touched here.
        record = std::dynamic_pointer_cast<QuestDialogInputData>(rebuilt);
        if (!record || !record->PromptData())
            throw NullReferenceException(kLog + "the rebuilt random quest record has no prompt");
    }

    // A reference into the record, so it must be taken after the possible replacement above. The
    // record held by this function keeps it valid.
    const DictPtr& prompt = record->PromptData();
    const std::string title = Text(prompt, "title");
    const std::string icon = Text(prompt, "icon");
    const std::string type = Text(prompt, "type");
    MVUtils::DebugLog(Value(kLog + "deciding which quest dialog to create. Type is: " + type));
    const KXUIBuilder::Rewards rewards = ContextRewards(record->ContextData());
    const std::string localTitle = Language::Get(title);

    KXGUIElement* parent = visit ? visit->layer.get() : nullptr;
    KXGUIStandardScreen* hud = session.properties ? session.properties->dialogHud.get() : nullptr;
    // Created before the dialog because the builders need the handlers up front. The closures
    // share this one object, so its closed flag covers them all; the dialog itself is made known
    // to it by Attach at the end.
    auto exits = std::make_shared<QuestDialogExits>(visit, session);
    const KXUIBuilder::Handler close = [exits] { exits->Close(); };
    const KXUIBuilder::Handler allDone = [exits] { exits->AllDone(); };
    // The step's description is ignored: this handler just closes the dialog and moves the queue
    // on.
    const KXUIBuilder::StepHandler make = [exits](const ConditionDescription&) { exits->Close(); };

    std::shared_ptr<KXGUIScreen> dialog;
    bool backgroundCloses = true;
    if (type == qd::QUEST_START || type == qd::QUEST_COMPLETE) {
        const bool start = type == qd::QUEST_START;
        QuestManager& quests = Quests(session);
        // Matters only for a record without a quest id: a start then means the newest active
        // quest, an end the newest completed one.
        const uint32_t did =
            QuestDidOf(*record, start ? quests.ActiveQuestDids() : quests.CompletedQuestDids());
        const std::shared_ptr<const QuestDefinition> definition =
            RetrieveQuestDefinition(session, did);
        // A quest that is no longer registered is not an error: null makes the queue skip the
        // record.
        if (!definition) {
            if (!start)
                MVUtils::DebugLog(Value(kLog +
                                        "Is QuestCompleteDialogInputData, tried gettings "
                                        "questDefinition but null was returned when questDid: " +
                                        std::to_string(did) +
                                        " was passed to RetriveQuestDefinition."));
            return nullptr;
        }
        const std::vector<ConditionDescription> steps =
            RetrieveQuestConditionDescriptions(session, did).value_or(KXUIBuilder::QuestSteps());
        // An auto quest is a chunk quest whose did is the last auto quest's. The chain below must
        // therefore test it before the plain chunk case, which would match it as well. For
        // example, with a last auto quest of 7, chunk quest 7 gets the auto dialog and chunk quest
        // 8 the chunk dialog.
        const bool autoQuest = definition->Chunk() && did == QuestDefinition::LastAutoQuestId;
        if (start && autoQuest)
            dialog = KXUIBuilder::MakeAndAddAutoQuestStartDialog(parent, hud, &session, rewards,
                                                                 definition, steps, allDone, make);
        else if (start && definition->Chunk())
            dialog = KXUIBuilder::MakeAndAddQuestChunkStartDialog(parent, hud, &session, rewards,
                                                                  definition, steps, close);
        else if (start)
            dialog = KXUIBuilder::MakeAndAddQuestStartDialog(parent, &session, rewards, localTitle,
                                                             icon);
        else if (autoQuest)
            dialog = KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(parent, nullptr, &session,
                                                                    rewards, definition);
        else if (definition->Chunk())
            dialog = KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(parent, nullptr, &session,
                                                                     rewards, definition, steps);
        else
            dialog = KXUIBuilder::MakeAndAddQuestCompleteDialog(parent, &session, rewards,
                                                                localTitle, icon);
    } else if (type == qd::BOOTY_QUEST_COMPLETE) {
        // Needs no definition or steps, so it shows even when its quest is not registered.
        dialog = KXUIBuilder::MakeAndAddBootyQuestCompleteDialog(parent, &session, rewards,
                                                                 localTitle, icon);
    } else if (type == qd::QUEST_LINE_START || type == qd::QUEST_LINE_COMPLETE) {
        // A tap beside a quest line's dialog does not close it.
        backgroundCloses = false;
        // Read before either builder runs, so a reward naming something unknown throws before a
        // dialog has been added to the layer.
        const QuestLinePrompt line = ReadQuestLinePrompt(session, *record, type);
        if (type == qd::QUEST_LINE_START)
            dialog = KXUIBuilder::MakeAndAddQuestLineStartDialog(parent, &session, line.rewards,
                                                                 line.heading, line.body,
                                                                 line.portrait, line.rewardTexture);
        else
            dialog = KXUIBuilder::MakeAndAddQuestLineCompleteDialog(
                parent, &session, line.rewards, line.heading, line.body, line.portrait,
                line.rewardTexture, line.rewardName);
    } else {
        throw ArgumentException(kLog + "unknown prompt type '" + type + "'");
    }
    // Without a dialog nothing is attached, so no back-button entry is left behind for a screen
    // that does not exist.
    if (dialog) exits->Attach(dialog, backgroundCloses);
    return dialog;
}

}  // namespace town
