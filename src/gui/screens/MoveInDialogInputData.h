// A dialog record announcing that a resident moves into a building.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

// Belongs to no sequence; opens with the explanation sound and beats with its own.
class MoveInDialogInputData : public PersistedDialogInputData {
  public:
    static constexpr const char* DIALOG_TYPE = "movein";
    static constexpr const char* SOUND_IMMEDIATE = "Dialog_Explanation";

    MoveInDialogInputData(std::optional<std::string> characterName,
                          std::optional<std::string> buildingName,
                          std::optional<std::string> portraitTexture,
                          std::optional<std::string> soundBeat);

    // "charactername", "buildingname", "portraittexture" and the optional "soundBeat".
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // The three texts always (null when unset), "soundBeat" only when set.
    DictPtr ToPersistenceDict() const override;

    const std::optional<std::string>& CharacterName() const { return characterName; }
    const std::optional<std::string>& BuildingName() const { return buildingName; }
    const std::optional<std::string>& PortraitTexture() const { return portraitTexture; }

  private:
    std::optional<std::string> characterName;
    std::optional<std::string> buildingName;
    std::optional<std::string> portraitTexture;
};

}  // namespace town
