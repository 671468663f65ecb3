/*
 * Shows a question whose message, later button, button layout and portrait come from a table row
 * picked by the stage. Awake finds the children and records where the template put accept and
 * cancel. UpdateDialog places both buttons from those records, so Awake has to run first.
 */
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"

#include <string>

#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/smalldialogs/DialogButtonPlacement.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Transform.h"

namespace town {

namespace {

// The demo has one character portrait; each mood names its frame so the art may differ.
constexpr const char* kNeutralPortrait = "portrait_mayor.png";

// What each stage shows; the texts are fixed English.
struct StageLook {
    const char* message;
    const char* laterLabel;  // null: the later button is hidden
    bool centred;            // accept and cancel symmetric about the centre
    const char* portrait;
};

// clang-format off
constexpr StageLook kStages[] = {
    {"Do you like playing the game?", nullptr, true,  "portrait_mayor.png"},
    {"Do you want to rate us?",       "LATER", false, "portrait_mayor.png"},
    {"What!? Really?",                "BACK",  false, "portrait_mayor.png"},
};
// clang-format on

void ShowPortrait(KXGUIAtlasImage* icon, const char* frame) {
    if (icon) icon->SetTextureFromAtlas(frame, true, false, true, false, false, 0.0f);
}

using Placement = DialogButtonPlacement;

}  // namespace

void KXGUIRateMeDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIRateMeDialog>("KXGUIRateMeDialog");
}

void KXGUIRateMeDialog::Awake() {
    KXGUIModalDialog::Awake();
    messageLabel = FindChildAs<KXGUILabel>("message_label");
    acceptButton = FindChildAs<KXGUIButton>("okay_button");
    cancelButton = FindChildAs<KXGUIButton>("cancel_button");
    laterButton = FindChildAs<KXGUIButton>("later_button");
    laterButtonLabel = FindChildAs<KXGUILabel>("later_label");
    icon = FindChildAs<KXGUIAtlasImage>("icon");
    // Read before any stage moves the buttons. Taken after a stage 0 update, these would hold the
    // centred layout and the template's own would be lost.
    originalAcceptButtonPosition = Placement::LocalPosition(acceptButton);
    originalCancelButtonPosition = Placement::LocalPosition(cancelButton);
    ShowPortrait(icon, kNeutralPortrait);
}

void KXGUIRateMeDialog::Start() {
    if (rewardMarker) rewardCenter = rewardMarker->WorldPosition();
}

void KXGUIRateMeDialog::UpdateDialog(int32_t stage) {
    Stage = stage;
    // Every value other than 0 and 1 uses the last row: stage 5 and stage -1 both show "What!?
    // Really?", while Stage keeps the number passed in.
    const StageLook& look = kStages[stage == 0 ? 0 : stage == 1 ? 1 : 2];
    if (messageLabel) messageLabel->SetText(look.message);
    if (laterButton) laterButton->SetActive(look.laterLabel != nullptr);
    // Stage 0 has no text for the later button and hides it, so its label is left as it was.
    if (laterButtonLabel && look.laterLabel) laterButtonLabel->SetText(look.laterLabel);
    if (look.centred) {
        const platform::Vector3 a = originalAcceptButtonPosition;
        const platform::Vector3 c = originalCancelButtonPosition;
        // Only x changes: accept goes to 0.95 and cancel to -0.95, each with its template y and z.
        Placement::Place(acceptButton, {kStageZeroButtonX, a.y, a.z});
        Placement::Place(cancelButton, {-kStageZeroButtonX, c.y, c.z});
    } else {
        // Needed when stage 0 came before: going from 0 to 1 would otherwise leave the buttons at
        // 0.95 and -0.95.
        Placement::Place(acceptButton, originalAcceptButtonPosition);
        Placement::Place(cancelButton, originalCancelButtonPosition);
    }
    ShowPortrait(icon, look.portrait);
}

float KXGUIRateMeDialog::GetMainWindowZ() const {
    std::shared_ptr<KXGUIElement> window = FindChild("window");
    return window && window->tform() ? window->tform()->localPosition().z : 0.0f;
}

}  // namespace town
