// A dialog record for found treasure: a title, a message and the reward it paid.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// Belongs to no sequence; the reward is kept for the stored form only, nothing reads it.
class TreasureDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "found_treasure";
    static constexpr const char* SOUND_IMMEDIATE = "Dialog_FoundItem";

    TreasureDialogInputData(std::optional<std::string> title, std::optional<std::string> message,
                            RewardPtr reward, std::optional<std::string> soundBeat);

    // "title", "message", the required "reward" object and the optional "sound".
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // "title" and "message" always (null when unset), "reward", "sound" only when set.
    DictPtr ToPersistenceDict() const override;

    const std::optional<std::string>& Title() const { return title; }
    const std::optional<std::string>& Message() const { return message; }

  private:
    std::optional<std::string> title;
    std::optional<std::string> message;
    RewardPtr reward;
};

}  // namespace town
