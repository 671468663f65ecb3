/*
 * Fills a move-in dialog from names supplied by its caller. Awake finds the labels and the
 * portrait among the children, and Setup writes to whichever were found, so Setup has an effect
 * only after Awake.
 */
#include "gui/screens/chat/KXGUIMoveInDialog.h"

#include "foundation/TextFormat.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"

namespace town {

void KXGUIMoveInDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIMoveInDialog>("KXGUIMoveInDialog");
}

void KXGUIMoveInDialog::Awake() {
    characterMessage = FindChildAs<KXGUILabel>("character_message_label");
    buildingMessage = FindChildAs<KXGUILabel>("building_message_label");
    portrait = FindChildAs<KXGUIAtlasImage>("icon");
    KXGUIModalDialog::Awake();
}

void KXGUIMoveInDialog::Setup(const std::string& characterName, const std::string& buildingName,
                              const std::string& portraitTexture) {
    // The translation is fetched first and the name put into it, so each language can place the
    // name where it needs it.
    if (characterMessage)
        characterMessage->SetText(
            TextFormat::Format(Language::Get(kCharacterMessage), characterName));
    if (buildingMessage)
        buildingMessage->SetText(TextFormat::Format(Language::Get(kBuildingMessage), buildingName));
    if (portrait) {
        portrait->SetTextureFromAtlas(portraitTexture);
        // Follows the texture because the limit applies to the new picture's size: 256 by 192
        // becomes 128 by 96.
        portrait->ScaleToMaxSize(ICON_SIZE);
    }
}

void KXGUIMoveInDialog::SetParent(KXGUIElement* element) { SetTransformParent(element); }

}  // namespace town
