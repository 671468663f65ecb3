// The move-in dialog: a resident moves into a house, with the building's portrait and two
// messages naming the character and the building; its caller runs the set-up.
#pragma once

#include <string>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;

class KXGUIMoveInDialog : public KXGUIModalDialog {
  public:
    // The portrait's longer side at most, in pixels.
    static constexpr float ICON_SIZE = 128.0f;
    static constexpr const char* kCharacterMessage = "!!MOVE_IN_CHARACTER_MESSAGE";
    static constexpr const char* kBuildingMessage = "!!MOVE_IN_BUILDING_MESSAGE";

    KXGUILabel* characterMessage = nullptr;
    KXGUILabel* buildingMessage = nullptr;
    KXGUIAtlasImage* portrait = nullptr;

    void Awake() override;

    // The two messages with the names as {0} and the portrait at its own size, shrunk so its
    // longer side is at most ICON_SIZE.
    void Setup(const std::string& characterName, const std::string& buildingName,
               const std::string& portraitTexture);
    using KXGUIModalDialog::SetParent;
    // Under the element's node.
    void SetParent(KXGUIElement* element) override;

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
