// The seasonal games event's announcement: the event's dictionary as the backend sent it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// The dictionary holds "characters" (resident dids), "event_name", "event_days", "day",
// "title", "description_one", "description_two" and "event_portrait"; it is kept as given.
class QuibblyGamesDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "quibbly_games";

    // No sequence.
    explicit QuibblyGamesDialogInputData(DictPtr eventData);
    QuibblyGamesDialogInputData(uint32_t sequenceId, DictPtr eventData);

    // The required "event_data"; "sequence_id" when present, else no sequence.
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "quibbly_games", "event_data", "sequence_id"}; the dictionary is shared.
    DictPtr ToPersistenceDict() const override;
    std::string ToString() const override;

    const DictPtr& EventData() const { return eventData; }

  private:
    DictPtr eventData;
};

}  // namespace town
