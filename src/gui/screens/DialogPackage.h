// A dialog package: numbered sequences of prompts from which dialog records are made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Dictionary.h"
#include "foundation/List.h"

namespace town {

class DialogInputData;

// The package dictionary: {"type": "dialogs", "did", "sequences": [{"id", "prompts": [...]}]}.
class DialogPackage {
  public:
    explicit DialogPackage(DictPtr data);

    uint32_t Did() const { return did; }
    const DictPtr& Data() const { return data; }

    // The "prompts" of the first sequence whose "id" is the sequence id; null when none is.
    ListPtr GetPromptsInSequence(uint32_t sequenceId) const;
    // A new list with the prompt factory's record of each prompt (null for a prompt type it does
    // not know). No sequence of that id logs "Found no prompts in dialog sequence! SequenceId="
    // and gives the empty list; an element that is no prompt dictionary is logged and skipped.
    std::vector<std::shared_ptr<DialogInputData>> GetDialogInputsInSequence(
        uint32_t sequenceId, const DictPtr& contextData,
        std::optional<uint32_t> associatedQuestId) const;

  private:
    uint32_t did;
    DictPtr data;
};

}  // namespace town
