/*
 * Looks up a dialog sequence in a content package and turns its prompts into dialog records. The
 * package dictionary is kept as loaded and searched again on each request.
 */
#include "gui/screens/DialogPackage.h"

#include "foundation/MVUtils.h"
#include "gui/screens/DialogInputData.h"

namespace town {

// The did must be read before data takes the parameter by move. Members initialise in declaration
// order, so did has to stay declared ahead of data.
DialogPackage::DialogPackage(DictPtr packageData)
    : did(MVUtils::LoadUint(packageData, "did")), data(std::move(packageData)) {}

ListPtr DialogPackage::GetPromptsInSequence(uint32_t sequenceId) const {
    const ListPtr sequences = MVUtils::TryLoadList(data, "sequences", ListKind::Any);
    if (!sequences) return nullptr;
    for (const Value& element : *sequences) {
        if (!element.IsDictionary()) continue;
        const DictPtr& sequence = element.AsDictionary();
        // A sequence without an "id" compares as empty and never matches. The first match wins,
        // and its "prompts" list is required.
        if (MVUtils::TryLoadUint(sequence, "id") == sequenceId)
            return MVUtils::LoadList(sequence, "prompts", ListKind::Any);
    }
    return nullptr;
}

std::vector<std::shared_ptr<DialogInputData>> DialogPackage::GetDialogInputsInSequence(
    uint32_t sequenceId, const DictPtr& contextData,
    std::optional<uint32_t> associatedQuestId) const {
    std::vector<std::shared_ptr<DialogInputData>> records;
    const ListPtr prompts = GetPromptsInSequence(sequenceId);
    if (!prompts) {
        MVUtils::WarningLog("Found no prompts in dialog sequence! SequenceId=" +
                            std::to_string(sequenceId));
        return records;
    }
    for (const Value& prompt : *prompts) {
        if (!prompt.IsDictionary()) {
            MVUtils::WarningLog("Found null prompt in dialog sequence! SequenceId=" +
                                std::to_string(sequenceId));
            continue;
        }
        // A prompt of an unknown type yields null, which is still added, so callers must expect
        // null elements.
        records.push_back(DialogInputData::FromPromptDict(sequenceId, prompt.AsDictionary(),
                                                          contextData, associatedQuestId));
    }
    return records;
}

}  // namespace town
