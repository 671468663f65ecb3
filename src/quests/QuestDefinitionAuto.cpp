// Auto quests as quest definitions: the quest object of a generated auto quest and its prompts.
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/AutoQuest.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// Holds the part every condition has; AutoQuestObject adds the keys its type needs, such as
// "quest_id" or "resource_id", after this returns.
DictPtr Condition(uint32_t id, const char* type) {
    DictPtr condition = Dictionary::Create();
    condition->Set("id", id);
    condition->Set("type", type);
    return condition;
}

DictPtr EndChunk(DictPtr condition, Value name, Value icon) {
    DictPtr chunk = Dictionary::Create();
    chunk->Set(QuestBookendInfo::CONDITIONS, std::move(condition));
    chunk->Set(QuestBookendInfo::NAME, std::move(name));
    chunk->Set(QuestBookendInfo::ICON, std::move(icon));
    return chunk;
}

// The reference points into the manager's resource table and is valid while that entry stands. An
// unknown did raises instead of giving null, which stops the whole quest object from being built.
const Resource& ProductOf(Game& game, int32_t did) {
    if (!game.resourceManager) throw InvalidOperationException("The game has no resources");
    const ResourceTable& table = game.resourceManager->Resources();
    auto it = table.find(did);
    if (it == table.end())
        throw KeyNotFoundException("No resource with did " + std::to_string(did));
    return *it->second;
}

// Rebuilds one prompt of an existing auto quest from its definition: intro picks the start text,
// map and dialog sequence, false the completion ones. A did without a definition is logged and
// gives null.
std::shared_ptr<DialogInputData> RecreateAutoPrompt(Game& game, uint32_t target, bool intro) {
    auto definition = game.questManager ? game.questManager->GetQuestDefinition(target) : nullptr;
    if (!definition) {
        MVUtils::WarningLog("No auto quest " + std::to_string(target) + " to rebuild");
        return nullptr;
    }
    DictPtr prompt = Dictionary::Create();
    prompt->Set("type", "character");
    prompt->Set("character_icon", Value(definition->Portrait()));
    prompt->Set("text", Value(intro ? definition->CollectStart() : definition->CollectComplete()));
    (intro ? QuestDefinition::StartInputPrompts : QuestDefinition::CompleteInputPrompts)[target] =
        prompt;
    // The prompt is already stored under target here, so the map is filled even when there is no
    // dialog service and the result is null.
    if (!game.services.dialogs) return nullptr;
    return game.services.dialogs->CharacterDialog(
        intro ? QuestDefinition::AUTO_QUEST_START_DIALOG : QuestDefinition::AUTO_QUEST_END_DIALOG,
        prompt);
}

}  // namespace

// Null when there is no database or it yields no quest. The generated quest is owned here and
// destroyed on return, so nothing may keep a pointer to it.
std::shared_ptr<QuestDefinition> QuestDefinition::CreateAuto(Game& game) {
    if (!game.autoQuestDatabase) return nullptr;
    const std::unique_ptr<AutoQuest> autoQuest =
        game.autoQuestDatabase->GenerateNextAutoQuest(game);
    if (!autoQuest) return nullptr;
    return ParseAutoQuest(autoQuest.get(), &game);
}

// Goes through the same FromDict as a quest read from a file, so the object built for it must have
// the shape of a file entry.
std::shared_ptr<QuestDefinition> QuestDefinition::ParseAutoQuest(const AutoQuest* pAutoQuest,
                                                                 Game* pGame) {
    if (!pAutoQuest || !pGame) return nullptr;
    return FromDict(AutoQuestObject(*pAutoQuest, *pGame));
}

DictPtr QuestDefinition::AutoQuestObject(const AutoQuest& autoQuest, Game& game) {
    // The quest's own did is LastAutoQuestId as it stands at the call. The m_nDID of the auto
    // quest is a different number, which goes into the tag and AUTO_QUEST_ID.
    const uint32_t did = LastAutoQuestId;
    // Defaults come first and each stays until a better value is found, so a missing simulation,
    // character or dialog line still gives a complete object.
    std::string portrait = DEFAULT_AUTO_QUEST_PORTRAIT;
    std::string icon = DEFAULT_AUTO_QUEST_ICON;
    std::string collectStart = MISSING_DIALOG_TEXT;
    std::string collectComplete = MISSING_DIALOG_TEXT;
    Simulated* character =
        game.simulation
            ? game.simulation->FindSimulated(std::optional<int32_t>(autoQuest.m_nCharacterDID))
            : nullptr;
    if (character && character->HasEntity<ResidentEntity>()) {
        const auto resident = character->GetEntity<ResidentEntity>();
        if (auto value = resident->DialogPortrait()) portrait = *value;
        if (auto value = resident->QuestReminderIcon()) icon = *value;
        const AutoQuestDatabase* database = game.autoQuestDatabase.get();
        if (database) {
            // Both lookups use the same auto quest did; the resident's intro and outro keys choose
            // the lines. A miss leaves the default text for that side alone.
            if (auto* lines = database->GetDialogData(autoQuest.m_nDID, resident->AutoQuestIntro()))
                collectStart = lines->m_sIntroDialog;
            if (auto* lines = database->GetDialogData(autoQuest.m_nDID, resident->AutoQuestOutro()))
                collectComplete = lines->m_sOutroDialog;
        }
    }

    DictPtr start = Dictionary::Create();
    DictPtr startCondition = Condition(1, "complete_quest");
    startCondition->Set("quest_id", 0);
    start->Set(QuestBookendInfo::CONDITIONS, startCondition);
    start->Set(QuestBookendInfo::POSTPONE, 0);
    start->Set(QuestBookendInfo::DIALOG_SEQUENCE_ID, AUTO_QUEST_START_DIALOG);

    ListPtr chunks = List::Create();
    // Ids run on over all end conditions: with two recipes the collect conditions get 1 and 2 and
    // the closing all-done condition 3; with no recipe it gets 1.
    uint32_t id = 1;
    for (const auto& [product, count] : *autoQuest.m_pRecipes) {
        DictPtr condition = Condition(id++, "auto_quest_craft_collect");
        condition->Set("resource_id", product);
        condition->Set("count", count);
        const Resource& resource = ProductOf(game, product);
        chunks->Add(
            EndChunk(condition, Value(resource.Name()), Value(resource.GetResourceTexture())));
    }
    // Refers to this very quest, so it must carry the same did that is stored under DID below.
    DictPtr allDone = Condition(id, "auto_quest_all_done");
    allDone->Set("quest_id", did);
    chunks->Add(EndChunk(allDone, Value(std::string()), Value(std::string())));
    DictPtr end = Dictionary::Create();
    end->Set(QuestBookendInfo::ARRAY, chunks);
    end->Set(QuestBookendInfo::DIALOG_SEQUENCE_ID, AUTO_QUEST_END_DIALOG);

    DictPtr resources = Dictionary::Create();
    // Amounts are keyed by the resource's did written as text.
    resources->Set(std::to_string(ResourceManager::SOFT_CURRENCY), autoQuest.m_nGoldReward);
    resources->Set(std::to_string(ResourceManager::XP), autoQuest.m_nXPReward);
    DictPtr reward = Dictionary::Create();
    reward->Set("resources", resources);
    reward->Set("thought_icon", Value());

    DictPtr quest = Dictionary::Create();
    quest->Set(DID, did);
    quest->Set(NAME, Value(autoQuest.m_sName));
    quest->Set(DIALOG_HEADING, Value(autoQuest.m_sName));
    quest->Set(DIALOG_BODY, Value(autoQuest.m_sDescription));
    // An m_nDID of 12 gives the tag "auto_quest_12".
    quest->Set(TAG, "auto_quest_" + std::to_string(autoQuest.m_nDID));
    quest->Set(DIALOG_PACKAGE_DID, 1);
    // Goes with the ARRAY form of the end block, which holds one chunk for each product and a last
    // one for the all-done condition.
    quest->Set(CHUNK, true);
    quest->Set(AUTO_QUEST_ID, autoQuest.m_nDID);
    quest->Set(AUTO_QUEST_CHAR_ID, autoQuest.m_nCharacterDID);
    quest->Set(PORTRAIT, portrait);
    quest->Set("CollectStart", collectStart);
    quest->Set("CollectComplete", collectComplete);
    quest->Set(ICON, icon);
    quest->Set(START, start);
    quest->Set(END, end);
    quest->Set(REWARD, reward);
    return quest;
}

std::shared_ptr<DialogInputData> QuestDefinition::RecreateAutoQuestIntroInputData(Game& game,
                                                                                  uint32_t target) {
    return RecreateAutoPrompt(game, target, true);
}

std::shared_ptr<DialogInputData> QuestDefinition::RecreateAutoQuestOutroInputData(Game& game,
                                                                                  uint32_t target) {
    return RecreateAutoPrompt(game, target, false);
}

}  // namespace town
