// A dialog record that explains one thing in a single message.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// Belongs to no sequence; opens with the explanation sound and beats with its own.
class ExplanationDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "explanation";
    static constexpr const char* SOUND_IMMEDIATE = "Dialog_Explanation";

    ExplanationDialogInputData(std::optional<std::string> message,
                               std::optional<std::string> soundBeat);

    // "message" and the optional "soundBeat".
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "explanation", "message", "soundBeat" only when set}.
    DictPtr ToPersistenceDict() const override;

    const std::optional<std::string>& Message() const { return message; }

  private:
    std::optional<std::string> message;
};

}  // namespace town
