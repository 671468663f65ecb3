// Generated quests: a random-quest template's variables resolved into a one-item hand-in quest and
// its prompts.
#include <algorithm>
#include <variant>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Random.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "quests/QuestTemplate.h"

namespace town {

namespace {

constexpr const char* CRAFT_COLLECT = "craft_collect";
constexpr const char* RESOURCE_ID = "resource_id";
constexpr const char* COUNT = "count";
// The "$" is part of a variable's name: templates declare it so, and lookups compare the whole
// text.
constexpr const char* COLLECT_START = "$CollectStart";
constexpr const char* COLLECT_COMPLETE = "$CollectComplete";

// A resolved template variable: a product, or a plain value (text, integer or null).
using Variable = std::variant<std::shared_ptr<Resource>, Value>;
using Variables = std::vector<std::pair<std::string, Variable>>;

// Linear search, so the first of two equal names wins. The pointer leads into the vector and is
// valid until a variable is added, which is why lookups start after all are resolved.
const Variable* FindVariable(const Variables& variables, std::string_view name) {
    for (const auto& [key, value] : variables)
        if (key == name) return &value;
    return nullptr;
}

// A required text value: a missing key or another kind raises.
const std::string& RequiredText(const DictPtr& data, std::string_view key) {
    return data->Get(key).AsString();
}

int32_t PlayerLevel(Game& game) {
    if (!game.resourceManager) throw InvalidOperationException("The game has no resources");
    return game.resourceManager->PlayerLevelAmount();
}

// False when a "RandomRecipe" found no product: the quest cannot be made.
bool ResolveVariable(const std::string& name, const Value& object, Game& game,
                     Variables& variables) {
    // An object that is no dictionary, or has no type, matches none of the branches below: it is
    // logged, adds no variable and still returns true. The gap shows later, where a missing
    // variable is looked up.
    const DictPtr variable = object.IsDictionary() ? object.AsDictionary() : nullptr;
    const std::optional<std::string> type =
        variable ? MVUtils::TryLoadNullableString(variable, "type") : std::nullopt;
    if (type == "RandomRecipe") {
        std::shared_ptr<Resource> product = QuestDefinition::GetRandomRecipe(game);
        if (!product) return false;
        variables.emplace_back(name, std::move(product));
    } else if (type == "RandomInt") {
        // The upper bound is exclusive, as the index draw in GetRandomRecipe relies on: min 2 at
        // player level 6 draws from 2 to 5.
        const int32_t min = MVUtils::LoadIntObjectHelper(variable->Get("min"));
        const std::string& max = RequiredText(variable, "max");
        int32_t upper = 0;
        if (max == "$Level")
            upper = PlayerLevel(game);
        else
            MVUtils::ErrorLog("RandomInt only supports playerlevel for max right now");
        // A bound at or below min gives min (a player below the template's least count).
        variables.emplace_back(name, Value(platform::Random::Shared().Next(min, upper)));
    } else if (type == "string") {
        const Value& value = variable->Get("value");
        // A value that is not text is kept as null, so the variable exists but VariableText
        // reports no text for it.
        variables.emplace_back(name, value.IsString() ? value : Value());
    } else if (type == "int") {
        variables.emplace_back(name, Value(MVUtils::LoadIntObjectHelper(variable->Get("value"))));
    } else if (type == "playerLevel") {
        variables.emplace_back(name, Value(PlayerLevel(game)));
    } else {
        MVUtils::ErrorLog("This random template variable type is not implemented yet!");
    }
    return true;
}

// A reference "$variable.Field" split at its first "."; a text without one raises.
std::pair<std::string, std::string> SplitReference(const std::string& reference) {
    // "$item.Did" gives "$item" and "Did". The "$" stays in the name to match the variable's key,
    // and further dots stay in the field.
    const size_t dot = reference.find('.');
    if (dot == std::string::npos)
        throw ArgumentException("The reference \"" + reference + "\" has no field");
    return {reference.substr(0, dot), reference.substr(dot + 1)};
}

// The dereference relies on ResolveVariable, which refuses a null product before storing it. The
// variables own the product, so the reference must not outlive them.
const Resource& ReferencedResource(const Variable& variable, const std::string& name) {
    if (const auto* product = std::get_if<std::shared_ptr<Resource>>(&variable)) return **product;
    throw ArgumentException("The variable " + name + " holds no product");
}

int32_t VariableAsInt(const Variable& variable, const std::string& name) {
    if (const auto* value = std::get_if<Value>(&variable))
        return MVUtils::LoadIntObjectHelper(*value);
    throw InvalidCastException("The variable " + name + " holds a product, not a count");
}

// Tells two cases apart: a variable the template lacks raises, while one that holds a product, a
// number or null gives no text.
std::optional<std::string> VariableText(const Variables& variables, const char* name) {
    const Variable* variable = FindVariable(variables, name);
    if (!variable) throw KeyNotFoundException(std::string("The template has no variable ") + name);
    const auto* value = std::get_if<Value>(variable);
    return value && value->IsString() ? std::optional<std::string>(value->AsString())
                                      : std::nullopt;
}

// Hands out shared ownership, so the caller's item stays alive independently of the table entry.
// An unknown did raises.
std::shared_ptr<Resource> ResourceOf(Game& game, int32_t did) {
    if (!game.resourceManager) throw InvalidOperationException("The game has no resources");
    const ResourceTable& table = game.resourceManager->Resources();
    auto it = table.find(did);
    if (it == table.end())
        throw KeyNotFoundException("No resource with did " + std::to_string(did));
    return it->second;
}

// The dialog title of a hand-in of count items: the format's {0} is the count, {1} the item
// name, plural above one.
std::string CollectTitle(const std::optional<std::string>& format, int32_t count,
                         const Resource& item) {
    // A count of 1 takes the single name and 3 the plural; 0 also takes the single name.
    const std::string& itemName = count > 1 ? item.Name_Plural() : item.Name();
    // The format is a localisation key: it is translated first and filled afterwards, so each
    // language can place {0} and {1} in its own order.
    return TextFormat::Format(Language::Get(format.value_or("")), std::to_string(count), itemName);
}

DictPtr NewPrompt(const char* type) {
    DictPtr prompt = Dictionary::Create();
    prompt->Set("type", type);
    return prompt;
}

// Works from the stored definition alone, without the template: item and count are read back from
// the first end condition, the title format from the definition's collect texts. A did without a
// definition is logged and gives null.
std::shared_ptr<DialogInputData> RecreatePrompt(Game& game, uint32_t target, bool start) {
    auto definition = game.questManager ? game.questManager->GetQuestDefinition(target) : nullptr;
    if (!definition) {
        MVUtils::WarningLog("No random quest " + std::to_string(target) + " to rebuild");
        return nullptr;
    }
    const auto& chunks = definition->End().Chunks;
    // Reads the condition through its dictionary form. No chunk, or a first chunk without a
    // condition, gives null, and the prompt then keeps just its type.
    const DictPtr condition =
        chunks.empty() || !chunks.front().Condition ? nullptr : chunks.front().Condition->ToDict();

    // Stored in the map before it is filled. Map and local pointer share one dictionary, so the
    // title and icon set below show up in the map too.
    DictPtr prompt = NewPrompt(start ? "quest_start" : "quest_complete");
    (start ? QuestDefinition::StartInputPrompts : QuestDefinition::CompleteInputPrompts)[target] =
        prompt;
    if (condition && MVUtils::TryLoadNullableString(condition, "type") == CRAFT_COLLECT) {
        const int32_t count = MVUtils::LoadInt(condition, COUNT);
        const auto item = ResourceOf(game, MVUtils::LoadInt(condition, RESOURCE_ID));
        prompt->Set("title",
                    CollectTitle(start ? definition->CollectStart() : definition->CollectComplete(),
                                 count, *item));
        prompt->Set("icon", Value(item->GetResourceTexture()));
    }

    DictPtr context = Dictionary::Create();
    ListPtr rewards = List::Create();
    // A quest without a reward still passes a "rewards" list, an empty one.
    if (RewardPtr reward = definition->Reward()) rewards->Add(reward->ToDict());
    context->Set("rewards", rewards);
    if (!game.services.dialogs) return nullptr;
    using Kind = DialogService::QuestDialogKind;
    return game.services.dialogs->QuestDialog(start ? Kind::Start : Kind::Complete,
                                              start ? QuestDefinition::RANDOM_QUEST_START_DIALOG
                                                    : QuestDefinition::RANDOM_QUEST_END_DIALOG,
                                              prompt, context, target);
}

}  // namespace

std::shared_ptr<QuestDefinition> QuestDefinition::CreateRandom(QuestManager& questManager,
                                                               Game& game) {
    return ParseRandomTemplate(questManager.GetRandomQuestTemplate(), game);
}

// Turns a template into a finished definition: resolves the variables, puts them into the icon and
// end condition, builds both prompts, then initializes the definition. Null means there is no
// template or no product to ask for; malformed template data raises.
std::shared_ptr<QuestDefinition> QuestDefinition::ParseRandomTemplate(
    const std::shared_ptr<const QuestTemplate>& questTemplate, Game& game) {
    if (!questTemplate) return nullptr;
    const DictPtr& data = questTemplate->TemplateData();
    const std::string& templateIcon = RequiredText(data, ICON);
    const DictPtr variableObjects = data->Get("variables").AsDictionary();
    const DictPtr endConditions = data->Get(END).AsDictionary()->Get("conditions").AsDictionary();
    const Value& rewardObject = data->Get(REWARD);

    Variables variables;
    // All variables are resolved before anything refers to them, so a template may name them in
    // whatever order it likes. The early return comes before the prompt maps are touched, so a
    // quest that cannot be made leaves no entries there.
    for (const auto& [name, object] : *variableObjects)
        if (!ResolveVariable(name, object, game, variables)) return nullptr;
    const bool chunk = MVUtils::LoadBool(data, CHUNK, false);

    // "$variable.Field" icons name a field of a product; other texts are file names.
    std::optional<std::string> icon = templateIcon;
    // "$item.Texture" becomes the texture of the product held by "$item". A name that no variable
    // has leaves the text as written, and a field that is not supported leaves no icon.
    if (templateIcon.starts_with('$')) {
        const auto [name, field] = SplitReference(templateIcon);
        if (const Variable* variable = FindVariable(variables, name))
            icon = ParseResourceFieldString(ReferencedResource(*variable, name), field);
    }

    // The values of the template's condition are shared, not copied.
    DictPtr endCondition = Dictionary::Create();
    // The condition gets a dictionary of its own because the substitutions below overwrite
    // entries; done on the template's dictionary, they would fix its first product and count for
    // all later quests.
    for (const auto& [key, value] : *endConditions) endCondition->Set(key, value);
    {
        // Taken by value: RequiredText returns a reference into the dictionary, and the Set below
        // replaces that very entry.
        const std::string reference = RequiredText(endCondition, RESOURCE_ID);
        const auto [name, field] = SplitReference(reference);
        if (const Variable* variable = FindVariable(variables, name)) {
            // For a product with did 12, "$item.Did" turns the entry into the integer 12, the form
            // LoadInt reads further down.
            const std::optional<int32_t> did =
                ParseResourceFieldInt(ReferencedResource(*variable, name), field);
            endCondition->Set(RESOURCE_ID, did ? Value(*did) : Value());
        }
        // The count has to be text, since a number raises here. Unlike the resource reference it
        // names a whole variable, with no field after a dot.
        const std::string count = RequiredText(endCondition, COUNT);
        if (const Variable* variable = FindVariable(variables, count))
            endCondition->Set(COUNT, VariableAsInt(*variable, count));
    }

    // Created ahead of Initialize because the titles below are built from its collect texts. A
    // template without either collect variable raises here.
    auto definition = std::make_shared<QuestDefinition>();
    definition->SetCollectStart(VariableText(variables, COLLECT_START));
    definition->SetCollectComplete(VariableText(variables, COLLECT_COMPLETE));
    // Read once, so that the prompts, the condition checks and the definition all use the same
    // did.
    const uint32_t did = LastRandomQuestId;

    DictPtr startBlock = Dictionary::Create();
    DictPtr startCondition = Dictionary::Create();
    startCondition->Set("id", 1);
    startCondition->Set("type", "complete_quest");
    startCondition->Set("quest_id", 0);
    startBlock->Set(QuestBookendInfo::CONDITIONS, startCondition);
    startBlock->Set(QuestBookendInfo::DIALOG_SEQUENCE_ID, RANDOM_QUEST_START_DIALOG);

    DictPtr startPrompt = NewPrompt("quest_start");
    DictPtr completePrompt = NewPrompt("quest_complete");
    // The maps share these dictionaries with the local pointers, so the titles and icons set
    // afterwards reach the stored prompts.
    StartInputPrompts[did] = startPrompt;
    CompleteInputPrompts[did] = completePrompt;
    // Serves as the start prompt's title and as the quest's name; it stays empty for an end
    // condition of another type.
    std::string startTitle;
    if (MVUtils::TryLoadNullableString(endCondition, "type") == CRAFT_COLLECT) {
        const int32_t count = MVUtils::LoadInt(endCondition, COUNT);
        const auto item = ResourceOf(game, MVUtils::LoadInt(endCondition, RESOURCE_ID));
        startTitle = CollectTitle(definition->CollectStart(), count, *item);
        startPrompt->Set("title", startTitle);
        completePrompt->Set("title", CollectTitle(definition->CollectComplete(), count, *item));
        startPrompt->Set("icon", Value(icon));
        completePrompt->Set("icon", Value(icon));
    } else {
        MVUtils::ErrorLog("Random Quest does not support this endCondition type yet");
    }

    DictPtr endBlock = Dictionary::Create();
    endBlock->Set(QuestBookendInfo::CONDITIONS, endCondition);
    endBlock->Set(QuestBookendInfo::DIALOG_SEQUENCE_ID, RANDOM_QUEST_END_DIALOG);
    // The start block is a single condition and is parsed as such; the end block follows the
    // template's chunk flag. Both must pass RequireConditions before they are moved into the
    // definition.
    QuestBookendInfo start = QuestBookendInfo::FromDict(startBlock, false);
    RequireConditions(start, did, true);
    QuestBookendInfo end = QuestBookendInfo::FromDict(endBlock, chunk);
    RequireConditions(end, did, false);
    RewardDefinitionPtr reward = RewardDefinition::FromObject(rewardObject);

    definition->Initialize(did, startTitle, chunk, DEFAULT_QUEST_TAG, icon.value_or(""),
                           std::string(), std::string(), std::string(), std::string(), 1, -1, -1,
                           std::nullopt, std::move(start), std::move(end), std::nullopt, nullptr,
                           nullptr, std::move(reward), {}, {}, {}, std::nullopt, {});
    return definition;
}

// Draws one product from the consumable ones, after removing those either exclusion list names.
// Without a resource or craft manager there are no candidates; without a crafting service nothing
// is removed.
std::shared_ptr<Resource> QuestDefinition::GetRandomRecipe(Game& game) {
    std::vector<int32_t> candidates;
    if (game.resourceManager && game.craftManager)
        candidates = game.resourceManager->ConsumableProducts(*game.craftManager);
    if (const CraftingService* crafting = game.services.crafting.get())
        for (const std::vector<int32_t>& dids :
             {crafting->JellyBasedRecipes(), crafting->IgnoreRandomQuestRecipes()})
            std::erase_if(candidates, [&dids](int32_t did) {
                return std::find(dids.begin(), dids.end(), did) != dids.end();
            });
    // Must come before the draw: with no candidates there is no valid index. The null makes
    // ResolveVariable return false, which ends the quest's creation.
    if (candidates.empty()) {
        MVUtils::WarningLog("No product for a random quest");
        return nullptr;
    }
    // With five candidates the index runs from 0 to 4, each standing for one entry of the filtered
    // list.
    const auto index = platform::Random::Shared().Next(0, static_cast<int32_t>(candidates.size()));
    return ResourceOf(game, candidates[static_cast<size_t>(index)]);
}

// Fields that give text; "Did" belongs to ParseResourceFieldInt. An unknown field is logged and
// gives nothing instead of raising, so the caller has to handle the empty result.
std::optional<std::string> QuestDefinition::ParseResourceFieldString(const Resource& resource,
                                                                     const std::string& field) {
    if (field == "Name") return resource.Name();
    if (field == "Texture") return resource.GetResourceTexture();
    MVUtils::ErrorLog("Random resource does not support this field yet");
    return std::nullopt;
}

// Case matters in the field name: "Did" is matched, "did" is not.
std::optional<int32_t> QuestDefinition::ParseResourceFieldInt(const Resource& resource,
                                                              const std::string& field) {
    if (field == "Did") return resource.Did();
    MVUtils::ErrorLog("Random resource does not support this field yet");
    return std::nullopt;
}

std::shared_ptr<DialogInputData> QuestDefinition::RecreateRandomQuestStartInputData(
    Game& game, uint32_t target) {
    return RecreatePrompt(game, target, true);
}

std::shared_ptr<DialogInputData> QuestDefinition::RecreateRandomQuestCompleteInputData(
    Game& game, uint32_t target) {
    return RecreatePrompt(game, target, false);
}

}  // namespace town
