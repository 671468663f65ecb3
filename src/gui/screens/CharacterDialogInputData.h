// A character chat: one or more prompts shown one after another.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/List.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

class CharacterDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "character";

    // A new prompt list holding that one prompt.
    CharacterDialogInputData(uint32_t sequenceId, const DictPtr& prompt);
    // Keeps the list itself, not a copy.
    CharacterDialogInputData(uint32_t sequenceId, ListPtr prompts);

    // "sequence_id" (NO_ID when absent) and the required "prompts" list.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "character", "sequence_id", "prompts"}; the list is shared with the record.
    DictPtr ToPersistenceDict() const override;
    std::string ToString() const override;

    const ListPtr& PromptsData() const { return promptsData; }

  private:
    ListPtr promptsData;
};

}  // namespace town
