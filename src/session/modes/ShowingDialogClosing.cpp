// The dialog queue mode's closing roads: the level-up screen's "okay", the rate-me stages and
// the feedback mail.
#include <memory>
#include <string>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/AttributionService.h"
#include "platform/services/MailComposer.h"
#include "platform/services/Preferences.h"
#include "platform/services/SystemLocale.h"
#include "platform/services/SystemOpener.h"
#include "platform/services/UrlOpener.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "services/store/PlayHavenController.h"
#include "services/sync/KXSettings.h"
#include "session/modes/ShowingDialog.h"

namespace town {

namespace {

using Mode = Session::ShowingDialog;

void Play(Session& session, const std::string& sound) {
    Game* game = session.TheGame().get();
    if (game && game->services.sounds)
        game->services.sounds->Play(session.TheSoundEffectManager, sound);
}

// The cached main texture of the material the named child draws with, forgotten.
void UnloadMainTexture(const KXGUIElement& screen, const char* child) {
    std::shared_ptr<KXGUIElement> element = screen.FindChild(child);
    platform::SceneObject* object = element ? element->sceneObject() : nullptr;
    std::shared_ptr<platform::Renderer> renderer =
        object ? object->GetComponent<platform::Renderer>() : nullptr;
    // A missing child, scene object, renderer or material each yields null for the next step, so a
    // screen lacking one of them simply unloads nothing.
    std::shared_ptr<platform::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    if (material && material->mainTexture())
        platform::Resources::UnloadAsset(material->mainTexture());
}

// Zero is the stored refusal. CloseLevelUp reads the same key with a default of 1, so a player who
// has never answered still gets asked.
void StopAsking() { platform::Preferences::SetInt(Mode::kShowRateMe, 0); }

// Support for a disappointed player: the help screens on English systems, else a mail.
void OfferSupport(Session& session) {
    if (platform::SystemLocale::Language() == platform::SystemLanguage::English) {
        session.ChangeState("Help", true);
        return;
    }
    // Without a player the link is still built, with an empty user id in its subject.
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    platform::UrlOpener::OpenURL(Mode::FeedbackMailLink(player ? player->UserID() : ""));
}

}  // namespace

// Reports the level and may queue the rate-me record while the level-up record is still at the
// head, then advances the queue, and lets go of the screen's buffer and textures last.
void Session::ShowingDialog::CloseLevelUp(const VisitPtr& visit, Session& session,
                                          const std::shared_ptr<KXGUILevelUpScreen>& screen,
                                          int32_t level) {
    if (session.playHavenController)
        session.playHavenController->RequestContent(PlayHavenController::LEVEL_PLACEMENT +
                                                    std::to_string(level));
    // An exact match: level 5 sends the event, levels 4 and 6 do not.
    if (level == kAttributionLevel) {
        platform::AttributionService::Event installed;
        installed.token = kAttributionToken;
        platform::AttributionService::TrackEvent(installed);
    }
    Game* game = session.TheGame().get();
    // Strictly above the limit of 4, so level 5 is the first that can ask. The record must be
    // queued before the advance below; otherwise an otherwise empty queue would go back to
    // "Playing" instead of showing it.
    if (level > kRateMeAboveLevel && platform::Preferences::GetInt(kShowRateMe, 1) == 1 && game &&
        game->dialogPackageManager) {
        game->dialogPackageManager->AddDialogInputBatch(
            *game, {std::make_shared<RateMeDialogInputData>()}, DialogInputData::NO_ID);
    }
    DictPtr custom = Dictionary::Create();
    custom->Set("level", level);
    // Computed, not remembered: reaching level 5 reports 4 as the old level.
    custom->Set("old_level", level - 1);
    custom->Set("client_version", KXSettings::BundleVersion());
    Cirrant::FireEvent("LevelUp", std::make_shared<CirrantDictionary>(Json::Write(Value(custom))));
    Play(session, "CloseLevelUpDialog");
    AdvanceToNextDialog(visit, session, screen.get());
    if (session.TheCamera) session.TheCamera->TurnOffScreenBuffer();
    // Runs after the advance has closed the screen, so the textures are not dropped while it is
    // still on display.
    for (const char* child : {"windows", "spinning_paper", "headline_image"})
        UnloadMainTexture(*screen, child);
}

// Stage 0 is the opening question: "okay" leads to stage 1 (the store) and "cancel" to stage 2
// (support). Those moves stay in the same dialog, so the record remains at the head; the queue
// advances only on an answer in a later stage.
void Session::ShowingDialog::PressRateMe(const VisitPtr& visit, Session& session,
                                         KXGUIRateMeDialog& dialog, RateMeButton button) {
    const int32_t stage = dialog.Stage;
    if (stage == 0) {
        // In stage 0 this button does nothing, not even a sound.
        if (button == RateMeButton::Later) return;
        Play(session, "Accept");
        dialog.UpdateDialog(button == RateMeButton::Okay ? 1 : 2);
        return;
    }
    switch (button) {
        case RateMeButton::Okay:
            Play(session, "Accept");
            if (stage == 1) MVUtils::GotoAppstore();
            // Both later stages end the asking on "okay", whether the player was sent to the store
            // or to support.
            StopAsking();
            AdvanceToNextDialog(visit, session, &dialog);
            // Stage 2 only. It follows the advance, which may itself have asked for "Playing" on
            // an empty queue, so the change to "Help" is the later request.
            if (stage != 1) OfferSupport(session);
            return;
        case RateMeButton::Cancel:
            StopAsking();
            Play(session, "CloseFoundItemDialog");
            AdvanceToNextDialog(visit, session, &dialog);
            return;
        case RateMeButton::Later:
            if (stage == 1) {
                // "ShowRateMe" stays, so a later level-up asks again.
                Play(session, "CloseFoundItemDialog");
                AdvanceToNextDialog(visit, session, &dialog);
            } else {
                // Stage 2 returns to the opening question; neither the record nor the preference
                // changes.
                Play(session, "Accept");
                dialog.UpdateDialog(0);
            }
            return;
    }
}

std::string Session::ShowingDialog::FeedbackMailLink(const std::string& userId) {
    // Only the address and subject are filled in. A product named "Town" and user "42" give the
    // subject "Town - 42".
    platform::MailComposer::Mail mail;
    mail.address = KXSettings::SupportEmail();
    mail.subject = KXSettings::ProductName() + " - " + userId;
    return platform::SystemOpener::MailLink(mail);
}

}  // namespace town
