// A dialog record asking the player to rate the game.
#pragma once

#include <memory>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// No fields and no sequence; its stored form is the type alone.
class RateMeDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "rate_me";
    static constexpr const char* SOUND_IMMEDIATE = "Dialog_RateMe";

    RateMeDialogInputData();

    // A new rate-me record, whatever the entry holds besides its type.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "rate_me"}.
    DictPtr ToPersistenceDict() const override;
};

}  // namespace town
