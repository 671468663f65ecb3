// A found-item notice: a title, a message and an icon.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

class FoundItemDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "found_item";
    static constexpr const char* SOUND_IMMEDIATE = "Dialog_FoundItem";

    // From a dialog-package prompt: "title" and "body" localised, "effect" as the beat and
    // "icon" unchanged, each only when the prompt has the key.
    FoundItemDialogInputData(uint32_t sequenceId, const DictPtr& prompt);
    // No sequence.
    FoundItemDialogInputData(std::optional<std::string> title, std::optional<std::string> message,
                             std::optional<std::string> icon, std::optional<std::string> soundBeat);
    // A restored record: its stored sequence, or NO_ID for a save written without one.
    FoundItemDialogInputData(uint32_t sequenceId, std::optional<std::string> title,
                             std::optional<std::string> message, std::optional<std::string> icon,
                             std::optional<std::string> soundBeat);

    // "sequence_id" when present (a record made inside a sequence keeps it, so a quest waiting
    // for that sequence is not stranded by a restart), else no sequence.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "found_item", "title", "message", "icon", "sound_beat" only when set,
    // "sequence_id" only when not NO_ID}.
    DictPtr ToPersistenceDict() const override;

    const std::optional<std::string>& Title() const { return title; }
    const std::optional<std::string>& Message() const { return message; }
    const std::optional<std::string>& Icon() const { return icon; }

  protected:
    // The keys found item and found movie share, after "type".
    void WriteFoundItemKeys(DictPtr& dict) const;
    void WriteSoundAndSequence(DictPtr& dict) const;

  private:
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> icon;
};

}  // namespace town
