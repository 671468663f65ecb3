/*
 * Wraps an event dictionary as a dialog record and carries it to and from its stored form without
 * looking inside. Both constructors end in the two-argument one, which sets neither an opening nor
 * a beat sound.
 */
#include "gui/screens/QuibblyGamesDialogInputData.h"

#include <utility>

#include "foundation/MVUtils.h"

namespace town {

QuibblyGamesDialogInputData::QuibblyGamesDialogInputData(DictPtr eventData)
    : QuibblyGamesDialogInputData(NO_ID, std::move(eventData)) {}

QuibblyGamesDialogInputData::QuibblyGamesDialogInputData(uint32_t sequenceId, DictPtr eventData)
    : PersistedDialogInputData(sequenceId, DIALOG_TYPE, std::nullopt, std::nullopt),
      eventData(std::move(eventData)) {}

std::shared_ptr<PersistedDialogInputData> QuibblyGamesDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    const uint32_t sequenceId = MVUtils::TryLoadUint(dict, "sequence_id").value_or(NO_ID);
    return std::make_shared<QuibblyGamesDialogInputData>(sequenceId,
                                                         MVUtils::LoadDict(dict, "event_data"));
}

DictPtr QuibblyGamesDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("event_data", eventData);
    // Written even without a sequence, as NO_ID; the reader also falls back to NO_ID when an entry
    // lacks the key.
    dict->Set("sequence_id", SequenceId());
    return dict;
}

std::string QuibblyGamesDialogInputData::ToString() const {
    return "QuibblyGamesDialogInputData(event_data=" + MVUtils::DebugDictToString(eventData) + "," +
           DialogInputData::ToString() + ")";
}

}  // namespace town
