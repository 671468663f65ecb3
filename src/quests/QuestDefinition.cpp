/*
 * Turns the stored dictionary of a quest into a QuestDefinition and back, and serves its reward
 * and a text description. FromDict reads the values into locals, checks both bookends and builds
 * the guidance steps before it creates the object, so input that raises on the way yields no
 * half-filled definition. Initialize then moves the values into the fields. ToDict writes under
 * the same keys, leaving out some absent parts and writing others as null, to suit the reader.
 * Guidance steps are created, saved and described through the installed GuidanceStepService, and
 * each of these paths copes with there being none.
 */
#include "quests/QuestDefinition.h"

#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "guidance/GuidanceStepService.h"
#include "quests/ConditionTypes.h"
#include "quests/ConstantCondition.h"

namespace town {

namespace {

// Copies an optional list into a vector, which stays empty when there is no list. The kind must
// fit T: std::string elements are read as strings, and every other T as 32-bit integers. The
// branch has to be if constexpr, because both push_back calls would not compile for one T.
template <class T>
std::vector<T> ReadList(const DictPtr& data, std::string_view key, ListKind kind) {
    std::vector<T> out;
    if (const ListPtr list = MVUtils::TryLoadList(data, key, kind)) {
        out.reserve(list->Count());
        for (const Value& v : *list) {
            if constexpr (std::is_same_v<T, std::string>)
                out.push_back(v.AsString());
            else
                out.push_back(v.AsInt32());
        }
    }
    return out;
}

// Builds the guidance steps stored under the key, tied to the given starting condition. The result
// is null when the key is absent or no service is installed. The cast comes before the service
// check, so a value of the wrong kind raises even without a service.
SessionActionsPtr ReadSessionActions(const DictPtr& data, std::string_view key,
                                     ConditionPtr starting, uint32_t did) {
    if (!data->ContainsKey(key)) return nullptr;
    const DictPtr value = MVUtils::AssertCast<DictPtr>(data, key);
    const GuidanceStepService* steps = ServiceRegistry<GuidanceStepService>::Installed();
    if (!steps) return nullptr;
    return steps->Create(value, std::move(starting), did, 0);
}

// Wraps the optional as a whole, so ToDict sets the key whether or not there is a text.
Value Text(const std::optional<std::string>& text) { return Value(text); }

// Each chunk adds "( condition, name, icon ), " and the last separator stays. The "null" case can
// occur for a definition filled through Initialize directly, which does not check conditions.
std::string ChunksText(const QuestBookendInfo& bookend) {
    std::string text;
    for (const auto& chunk : bookend.Chunks)
        text += "( " + (chunk.Condition ? chunk.Condition->Description(nullptr) : "null") + ", " +
                chunk.Name + ", " + chunk.Icon + " ), ";
    return text;
}

std::string ActionsText(const SessionActionsPtr& actions) {
    if (!actions) return "null";
    const GuidanceStepService* steps = ServiceRegistry<GuidanceStepService>::Installed();
    // Without a service a fixed word stands in, so that existing steps still differ from "null".
    return steps ? steps->ToString(*actions) : "SessionActionDefinition";
}

}  // namespace

// Throws at the first chunk lacking a condition. End chunks are numbered from zero: if the second
// one of quest 12 has none, the text is "Quest 12: no condition for end chunk 1". A bookend
// without chunks passes.
void QuestDefinition::RequireConditions(const QuestBookendInfo& bookend, uint32_t did,
                                        bool isStart) {
    for (size_t n = 0; n < bookend.Chunks.size(); ++n)
        if (!bookend.Chunks[n].Condition)
            throw ArgumentException(
                "Quest " + std::to_string(did) + ": no condition for " +
                (isStart ? std::string("start") : "end chunk " + std::to_string(n)));
}

std::shared_ptr<QuestDefinition> QuestDefinition::FromDict(const DictPtr& data) {
    const uint32_t did = MVUtils::LoadUint(data, DID);
    std::optional<std::string> name = MVUtils::LoadString(data, NAME);
    std::optional<std::string> tag = MVUtils::LoadString(data, TAG);
    std::optional<std::string> storeTab = MVUtils::LoadString(data, STORE_TAB);
    std::string branch = MVUtils::LoadString(data, BRANCH).value_or("");
    std::string icon = MVUtils::LoadString(data, ICON).value_or("");
    const std::optional<int32_t> microEvent = MVUtils::TryLoadNullableInt(data, MICRO_EVENT_DID);
    const int32_t autoQuestId = MVUtils::LoadInt(data, AUTO_QUEST_ID, -1);
    const int32_t autoQuestCharId = MVUtils::LoadInt(data, AUTO_QUEST_CHAR_ID, -1);

    // The dialog texts count only when "chunk" is present, whatever its value.
    std::optional<std::string> heading = std::string();
    std::optional<std::string> body = std::string();
    std::optional<std::string> portrait = std::string();
    bool chunk = false;
    // Without "chunk" all three texts stay empty strings, even if their keys are present. With it,
    // body and portrait take whatever is loaded, possibly none, while the heading stays empty
    // unless its own key exists. For example, "chunk" false with a body "Hi" and no heading gives
    // "Hi" and "".
    if (data->ContainsKey(CHUNK)) {
        chunk = MVUtils::LoadBool(data, CHUNK);
        body = MVUtils::LoadString(data, DIALOG_BODY);
        portrait = MVUtils::LoadString(data, PORTRAIT);
        if (data->ContainsKey(DIALOG_HEADING)) heading = MVUtils::LoadString(data, DIALOG_HEADING);
    }

    std::optional<std::string> collectStart = MVUtils::LoadString(data, "CollectStart");
    std::optional<std::string> collectComplete = MVUtils::LoadString(data, "CollectComplete");
    auto features = ReadList<std::string>(data, FEATURE_UNLOCKS, ListKind::String);
    auto buildings = ReadList<int32_t>(data, BUILDING_UNLOCKS, ListKind::Int32);
    auto costumes = ReadList<int32_t>(data, COSTUME_UNLOCKS, ListKind::Int32);
    auto residents = ReadList<int32_t>(data, RESIDENT_UNLOCKS, ListKind::Int32);
    const uint32_t packageDid = MVUtils::LoadUint(data, DIALOG_PACKAGE_DID);

    // The start is always read as a plain bookend and so has exactly one chunk; the chunk flag
    // applies to the end only. The start is checked before the end is read, so when both are bad
    // the error names the start.
    QuestBookendInfo start = QuestBookendInfo::FromDict(data->Get(START).AsDictionary(), false);
    RequireConditions(start, did, true);
    QuestBookendInfo end = QuestBookendInfo::FromDict(data->Get(END).AsDictionary(), chunk);
    RequireConditions(end, did, false);
    std::optional<QuestLineInfo> questLine;
    if (const DictPtr line = MVUtils::TryLoadDict(data, QUEST_LINE))
        questLine = QuestLineInfo::FromDict(line);
    RewardDefinitionPtr reward = RewardDefinition::FromObject(data->Get(REWARD));

    ConditionPtr starting;
    // The steps start from the completion of the start dialog, or from a constant true condition
    // when the dialog id is null. A missing id has already become 0, so it takes the dialog branch
    // with sequence 0.
    if (start.DialogSequenceId)
        starting = std::make_shared<CompleteDialogCondition>(0, *start.DialogSequenceId);
    else
        starting = std::make_shared<ConstantCondition>(0, true);
    SessionActionsPtr actions = ReadSessionActions(data, SESSION_ACTIONS, starting, did);
    // The later steps do not depend on the start dialog: their starting condition is constantly
    // true.
    SessionActionsPtr postActions = ReadSessionActions(
        data, POST_SESSION_ACTIONS, std::make_shared<ConstantCondition>(0, true), did);

    auto definition = std::make_shared<QuestDefinition>();
    // A quest without a tag gets the default one here, and ToDict then writes it out like a tag of
    // its own. The locals are moved from, so they must not be read after this call.
    definition->Initialize(did, std::move(name), chunk, tag.value_or(DEFAULT_QUEST_TAG),
                           std::move(icon), std::move(heading), std::move(body),
                           std::move(portrait), std::move(branch), packageDid, autoQuestId,
                           autoQuestCharId, microEvent, std::move(start), std::move(end),
                           std::move(questLine), std::move(actions), std::move(postActions),
                           std::move(reward), std::move(features), std::move(buildings),
                           std::move(costumes), std::move(storeTab), std::move(residents));
    // Initialize has no parameters for these two texts, so they are set separately.
    definition->collectStart = std::move(collectStart);
    definition->collectComplete = std::move(collectComplete);
    return definition;
}

// Overwrites every field except the two collect texts, which keep their earlier values if the
// object is filled again. Nothing is validated, so a caller other than FromDict must supply chunks
// that have conditions. Buildings, costumes and residents share one type, as do the two step
// lists: swapped arguments would still compile. The trailing underscores keep parameters from
// hiding the fields they are moved into.
void QuestDefinition::Initialize(
    uint32_t id, std::optional<std::string> name_, bool chunk_, std::string tag_, std::string icon_,
    std::optional<std::string> dialogHeading_, std::optional<std::string> dialogBody_,
    std::optional<std::string> portrait_, std::string branch_, uint32_t dialogPackageId,
    int32_t autoQuestID_, int32_t autoQuestCharacterID_, std::optional<int32_t> microEventDID_,
    QuestBookendInfo start_, QuestBookendInfo end_, std::optional<QuestLineInfo> questLine_,
    SessionActionsPtr sessionActions_, SessionActionsPtr postSessionActions_,
    RewardDefinitionPtr rewardDefinition_, std::vector<std::string> featureUnlocks_,
    std::vector<int32_t> buildingUnlocks_, std::vector<int32_t> costumeUnlocks_,
    std::optional<std::string> storeTab_, std::vector<int32_t> residentUnlocks_) {
    did = id;
    name = std::move(name_);
    chunk = chunk_;
    tag = std::move(tag_);
    icon = std::move(icon_);
    dialogHeading = std::move(dialogHeading_);
    dialogBody = std::move(dialogBody_);
    portrait = std::move(portrait_);
    branch = std::move(branch_);
    dialogPackageDid = dialogPackageId;
    autoQuestID = autoQuestID_;
    autoQuestCharacterID = autoQuestCharacterID_;
    microEventDID = microEventDID_;
    start = std::move(start_);
    end = std::move(end_);
    questLine = std::move(questLine_);
    sessionActions = std::move(sessionActions_);
    postSessionActions = std::move(postSessionActions_);
    rewardDefinition = std::move(rewardDefinition_);
    featureUnlocks = std::move(featureUnlocks_);
    buildingUnlocks = std::move(buildingUnlocks_);
    costumeUnlocks = std::move(costumeUnlocks_);
    storeTab = std::move(storeTab_);
    residentUnlocks = std::move(residentUnlocks_);
}

DictPtr QuestDefinition::ToDict() const {
    auto dict = Dictionary::Create();
    dict->Set(DID, did);
    dict->Set(NAME, Text(name));
    // Written even when false, because FromDict reads the dialog texts only if this key is
    // present.
    dict->Set(CHUNK, chunk);
    dict->Set(ICON, icon);
    dict->Set(DIALOG_HEADING, Text(dialogHeading));
    dict->Set(DIALOG_BODY, Text(dialogBody));
    dict->Set(PORTRAIT, Text(portrait));
    dict->Set(TAG, tag);
    dict->Set(START, start.ToDict());
    dict->Set(END, end.ToDict());
    dict->Set(DIALOG_PACKAGE_DID, dialogPackageDid);
    dict->Set(BRANCH, branch);
    // An empty tab is treated like none and its key left out.
    if (storeTab && !storeTab->empty()) dict->Set(STORE_TAB, *storeTab);
    if (microEventDID) dict->Set(MICRO_EVENT_DID, *microEventDID);
    if (questLine) dict->Set(QUEST_LINE, questLine->ToDict());
    // Without a service the steps cannot be converted, so their keys are left out, which FromDict
    // takes as no steps.
    const GuidanceStepService* steps = ServiceRegistry<GuidanceStepService>::Installed();
    if (sessionActions && steps) dict->Set(SESSION_ACTIONS, steps->ToDict(*sessionActions));
    if (postSessionActions && steps)
        dict->Set(POST_SESSION_ACTIONS, steps->ToDict(*postSessionActions));
    // The reader requires the key, so a quest without a reward writes null and reads back.
    dict->Set(REWARD, rewardDefinition ? Value(rewardDefinition->ToDict()) : Value());
    if (collectStart) dict->Set("CollectStart", *collectStart);
    if (collectComplete) dict->Set("CollectComplete", *collectComplete);
    // Zero is a real id and is written. The -1 that stands for none is left out, and FromDict
    // restores it as the default.
    if (autoQuestID >= 0) dict->Set(AUTO_QUEST_ID, autoQuestID);
    if (autoQuestCharacterID >= 0) dict->Set(AUTO_QUEST_CHAR_ID, autoQuestCharacterID);
    return dict;
}

// The reward is not cached: each call asks the reward definition again and leaves this object
// unchanged.
RewardPtr QuestDefinition::GenerateReward(Simulation& simulation) const {
    return rewardDefinition ? rewardDefinition->GenerateReward(simulation, true) : nullptr;
}

RewardPtr QuestDefinition::Reward() const {
    return rewardDefinition ? rewardDefinition->Summary() : nullptr;
}

// A missing name prints as nothing after "name=". The reward, the unlocks and the dialog texts are
// not part of the description.
std::string QuestDefinition::ToString() const {
    return "QuestDefinition(did=" + std::to_string(did) + ", name=" + name.value_or("") +
           ", tag=" + tag + ", branch=" + branch + ", startingConditions=[" + ChunksText(start) +
           "], endingConditions=[" + ChunksText(end) +
           "], sessionActions=" + ActionsText(sessionActions) +
           ", postSessionActions=" + ActionsText(postSessionActions) + ")";
}

}  // namespace town
