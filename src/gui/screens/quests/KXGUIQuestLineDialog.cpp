/*
 * Fills the quest-line dialog, looking its parts up by name at each set-up and skipping those that
 * are absent. Heading and body arrive as language keys, while the reward name is put into the
 * banner text as given. Only the reward window is kept between calls; Awake finds it, so
 * ToggleRewardWindow does nothing before that.
 */
#include "gui/screens/quests/KXGUIQuestLineDialog.h"

#include "foundation/TextFormat.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/atlas/ZNTextSprite.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUIAtlasImage.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"

namespace town {

namespace {

// An empty name (a prompt that lacked the field) leaves the picture undrawn: there is no frame
// to look up.
void ShowPicture(KXGUIAtlasImage* image, const std::string& name) {
    if (!image) return;
    // Visibility is set on both paths, so a picture hidden by an earlier empty name comes back
    // with the next real one.
    image->SetVisible(!name.empty());
    if (!name.empty()) image->SetTextureFromAtlas(name, true, false, true, false, false, 0.0f);
}

// The reward earned when it has a name, else the reward to come; a trailing "~N" (a text
// scale) cut off, the label's own scale left as it is.
std::string BannerText(const std::string& rewardName, KXGUILabel* banner) {
    // With the name "Hat" the earned line is formatted around "Hat"; with an empty name the line
    // about the reward to come is used unformatted.
    const std::string line =
        rewardName.empty()
            ? Language::Get("!!YOU_WILL_EARN_A_THING_DIALOG")
            : TextFormat::Format(Language::Get("!!EARNED_A_THING_DIALOG"), rewardName);
    // The text sprite does the cutting, so without a banner or its sprite the line is returned
    // with any scale mark still in it.
    ZNTextSprite* sprite = banner ? banner->textSprite() : nullptr;
    return sprite ? sprite->StripScalarDataFromString(line, false) : line;
}

}  // namespace

void KXGUIQuestLineDialog::RegisterComponentType() {
    RegisterScreenType<KXGUIQuestLineDialog>("KXGUIQuestLineDialog");
}

void KXGUIQuestLineDialog::Awake() {
    // A plain pointer that does not keep the window alive; it is valid only as long as the
    // dialog's own child exists.
    rewardWindow = FindChild("reward_window").get();
    KXGUIModalDialog::Awake();
}

void KXGUIQuestLineDialog::SetParent(KXGUIElement* element) { SetTransformParent(element); }

void KXGUIQuestLineDialog::SetupQuestLineDialogInfo(const std::string& heading,
                                                    const std::string& body,
                                                    const std::string& portrait,
                                                    const std::string& rewardTexture,
                                                    const std::string& rewardName) {
    if (auto* label = FindChildAs<KXGUILabel>("dialog_heading"))
        label->SetText(Language::Get(heading));
    if (auto* label = FindChildAs<KXGUILabel>("dialog_body")) {
        label->SetText(Language::Get(body));
        // Wrapping comes after the text is set, because it has to work on the new body.
        if (auto* boundary = FindChildAs<KXGUIAtlasImage>("dialog_body_boundary"))
            label->AdjustText(boundary);
    }
    if (auto* banner = FindChildAs<KXGUILabel>("banner_label"))
        banner->SetText(BannerText(rewardName, banner));
    ShowPicture(FindChildAs<KXGUIAtlasImage>("portrait"), portrait);
    ShowPicture(FindChildAs<KXGUIAtlasImage>("reward_icon"), rewardTexture);
    // Shadow, sprite, renderer and material may each be missing; the chain of checks then leaves
    // the tint as it was.
    auto* shadow = FindChildAs<KXGUIImage>("portrait_shadow");
    ZNSprite* picture = shadow ? shadow->sprite() : nullptr;
    platform::Renderer* renderer = picture ? picture->SpriteRenderer() : nullptr;
    if (auto material = renderer ? renderer->material() : nullptr)
        material->SetColor("_Color", platform::Color(0.0f, 0.0f, 0.0f, kShadowAlpha));
}

void KXGUIQuestLineDialog::ToggleRewardWindow(bool enabled) {
    if (rewardWindow) rewardWindow->SetActive(enabled);
}

}  // namespace town
