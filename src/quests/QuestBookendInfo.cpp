/*
 * Converts one end of a quest between its dictionary form and a list of condition chunks plus
 * dialog and postpone values. FromDict picks the layout from the chunk flag and the keys present,
 * and ToDict picks it from the number of chunks alone. The two must stay in step, since what
 * ToDict writes is meant to be read back by FromDict.
 */
#include "quests/QuestBookendInfo.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "quests/ConditionFactory.h"

namespace town {

namespace {

// The factory's condition as the loadable kind every keyword builds; none stays none.
std::shared_ptr<const LoadableCondition> Build(const DictPtr& conditions) {
    // The cast gives null both for no condition and for one of another kind, so callers have a
    // single case to test.
    return std::dynamic_pointer_cast<const LoadableCondition>(
        ConditionFactory::FromDict(conditions));
}

Value Saved(const std::shared_ptr<const LoadableCondition>& condition) {
    return condition ? Value(condition->ToDict()) : Value();
}

}  // namespace

QuestBookendInfo QuestBookendInfo::FromDict(const DictPtr& data, bool chunkQuest,
                                            bool /*autoQuest*/) {
    QuestBookendInfo info;
    // A chunked block of one chunk is saved plainly under "conditions" (an auto quest with
    // nothing to hand in but its all-done chunk): it reads back as that one chunk.
    if (chunkQuest && !data->ContainsKey(ARRAY) && data->ContainsKey(CONDITIONS)) {
        info.Chunks.emplace_back(Build(MVUtils::LoadDict(data, CONDITIONS)), "", "");
    } else if (chunkQuest) {
        // This branch also runs when both keys are present, so "array" wins over "conditions".
        const ListPtr chunks = MVUtils::GetOrCreateList(data, ARRAY, ListKind::Any);
        for (const Value& element : *chunks) {
            const DictPtr chunk = element.AsDictionary();
            info.Chunks.emplace_back(Build(MVUtils::LoadDict(chunk, CONDITIONS)),
                                     MVUtils::LoadString(chunk, NAME).value_or(""),
                                     MVUtils::LoadString(chunk, ICON).value_or(""));
        }
    } else {
        info.Chunks.emplace_back(Build(MVUtils::LoadDict(data, CONDITIONS)), "", "");
    }
    // QuestDefinition::FromDict tells the two cases apart: sequence 0 makes the guidance steps
    // depend on a dialog, none gives them a constant condition.
    info.DialogSequenceId = data->ContainsKey(DIALOG_SEQUENCE_ID)
                                ? MVUtils::LoadNullableUInt(data, DIALOG_SEQUENCE_ID)
                                : std::optional<uint32_t>(0);
    info.Postpone = MVUtils::TryLoadFloat(data, POSTPONE).value_or(0.0f);
    return info;
}

DictPtr QuestBookendInfo::ToDict() const {
    auto dict = Dictionary::Create();
    // A plain bookend has exactly one chunk, so it lands under the key its reader expects. Zero
    // chunks write an empty "array".
    if (Chunks.size() == 1) {
        dict->Set(CONDITIONS, Saved(Chunks.front().Condition));
    } else {
        auto chunks = List::Create();
        for (const ChunkConditions& chunk : Chunks) {
            auto entry = Dictionary::Create();
            entry->Set(CONDITIONS, Saved(chunk.Condition));
            entry->Set(NAME, chunk.Name);
            entry->Set(ICON, chunk.Icon);
            chunks->Add(Value(entry));
        }
        dict->Set(ARRAY, chunks);
    }
    // None is written as an explicit null, because leaving the key out would read back as sequence
    // 0.
    dict->Set(DIALOG_SEQUENCE_ID, DialogSequenceId ? Value(*DialogSequenceId) : Value());
    dict->Set(POSTPONE, Postpone);
    return dict;
}

}  // namespace town
