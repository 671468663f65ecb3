/*
 * Turns prompt dictionaries from content into dialog records, and supplies the data and trigger
 * common to those records. The factory reads the prompt's "type", finds the matching row in a
 * table and lets that row's maker build the concrete record. A record can later produce a trigger
 * whose type names its kind and whose data carries its sequence id. A new prompt kind needs a row
 * in the table, or the factory returns null for it.
 */
#include "gui/screens/DialogInputData.h"

#include <functional>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/MVUtils.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "world/simulation/Trigger.h"

namespace town {

namespace {

using PromptMaker = std::function<std::shared_ptr<DialogInputData>(
    uint32_t sequenceId, const DictPtr& prompt, const DictPtr& context,
    std::optional<uint32_t> questId)>;

// Gives the quest kinds one maker, which works because each of them can be constructed from the
// same four arguments. A kind with a different constructor needs its own lambda in the table.
template <class Kind>
std::shared_ptr<DialogInputData> MakeQuestKind(uint32_t sequenceId, const DictPtr& prompt,
                                               const DictPtr& context,
                                               std::optional<uint32_t> questId) {
    return std::make_shared<Kind>(sequenceId, prompt, context, questId);
}

struct PromptRow {
    // A view, not a copy: the text must outlive the table, as the static DIALOG_TYPE constants do.
    std::string_view type;
    PromptMaker make;
};

// Prompt "type" -> the record it makes.
const PromptRow PROMPT_KINDS[] = {
    {CharacterDialogInputData::DIALOG_TYPE,
     [](uint32_t sequenceId, const DictPtr& prompt, const DictPtr&, std::optional<uint32_t>) {
         // The context and the quest id are dropped here, since a character record takes only the
         // sequence id and the prompt.
         return std::make_shared<CharacterDialogInputData>(sequenceId, prompt);
     }},
    {QuestStartDialogInputData::DIALOG_TYPE, MakeQuestKind<QuestStartDialogInputData>},
    {QuestCompleteDialogInputData::DIALOG_TYPE, MakeQuestKind<QuestCompleteDialogInputData>},
    {BootyQuestCompleteDialogInputData::DIALOG_TYPE,
     MakeQuestKind<BootyQuestCompleteDialogInputData>},
    {QuestLineStartDialogInputData::DIALOG_TYPE, MakeQuestKind<QuestLineStartDialogInputData>},
    {QuestLineCompleteDialogInputData::DIALOG_TYPE,
     MakeQuestKind<QuestLineCompleteDialogInputData>},
    {FoundItemDialogInputData::DIALOG_TYPE,
     [](uint32_t sequenceId, const DictPtr& prompt, const DictPtr&, std::optional<uint32_t>) {
         return std::make_shared<FoundItemDialogInputData>(sequenceId, prompt);
     }},
};

}  // namespace

// A null prompt, a missing "type" and a "type" that is not a string all give null, as does a kind
// outside the table. For example, "found_item" reaches the last row, while "daily_bonus" matches
// none because that record is not made from prompts.
std::shared_ptr<DialogInputData> DialogInputData::FromPromptDict(uint32_t sequenceId,
                                                                 const DictPtr& prompt,
                                                                 const DictPtr& contextData,
                                                                 std::optional<uint32_t> questId) {
    const Value* type = prompt ? prompt->Find(TYPE) : nullptr;
    if (!type || !type->IsString()) return nullptr;
    for (const PromptRow& row : PROMPT_KINDS)
        if (row.type == type->AsString()) return row.make(sequenceId, prompt, contextData, questId);
    return nullptr;
}

DialogInputData::DialogInputData(uint32_t sequenceId, std::string type,
                                 std::optional<std::string> soundImmediate,
                                 std::optional<std::string> soundBeat)
    : sequenceId(sequenceId),
      type(std::move(type)),
      soundImmediate(std::move(soundImmediate)),
      soundBeat(std::move(soundBeat)) {}

std::string DialogInputData::ToString() const {
    return "DialogInputData(sequenceId=" + std::to_string(sequenceId) + ", type=" + type + ")";
}

TriggerPtr DialogInputData::CreateTrigger(uint64_t utcTimeStamp) const {
    DictPtr data = Dictionary::Create();
    data->Set("sequence_id", sequenceId);
    // The kind goes into the trigger type and the sequence id into its data: a "character" record
    // of sequence 7 gives "dialogtrigger_character" with "sequence_id" 7. A record without a
    // sequence carries NO_ID there.
    return std::make_shared<Trigger>(TRIGGER_TYPE_PREFIX + type, data, utcTimeStamp, std::nullopt,
                                     std::nullopt);
}

}  // namespace town
