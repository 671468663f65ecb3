// The dialog queue mode's screens: the builder of each record class, tried in a fixed order,
// with the buttons each screen's record needs.
#include <memory>
#include <string>

#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/screens/TreasureDialogInputData.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "gui/screens/dailybonus/KXGUIDailyBonusDialogRewardCoinShowerRequestDelegate.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/seasonalgames/KXGUIQuibblyGamesDialog.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/KXCamera.h"
#include "presentation/ParticleSystemManager.h"
#include "presentation/SoundService.h"
#include "services/sync/KXJTCirrantKXJTDailyBonusDay.h"
#include "session/modes/ShowingDialog.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using Mode = Session::ShowingDialog;
using RecordPtr = std::shared_ptr<DialogInputData>;

// The cast also succeeds for a class derived from T, so a record answers yes for its own class and
// for those it extends. A found movie record, for example, matches both its own row and the found
// item row, which is why the order of the rows decides.
template <class T>
bool Is(const DialogInputData& record) {
    return dynamic_cast<const T*>(&record) != nullptr;
}

// A record class, its name in the log and its builder; the first row that matches builds. The
// found movie comes before the found item, whose class it extends.
struct Row {
    // Handed out by ClassOf; choosing the builder never looks at it.
    const char* name;
    // Asks about the record's dynamic type, so it needs a live record and not a null one.
    bool (*matches)(const DialogInputData&);
    // The builders cast the record without checking it again, so a row must pair a builder with
    // the test for that same class.
    Mode::Builder build;
};

// clang-format off
const Row kRows[] = {
    {"CharacterDialogInputData",     &Is<CharacterDialogInputData>,     &Mode::CreateCharacterDialog},
    {"QuestDialogInputData",         &Is<QuestDialogInputData>,         &Mode::CreateQuestDialog},
    {"LevelUpDialogInputData",       &Is<LevelUpDialogInputData>,       &Mode::CreateLevelUpDialog},
    {"FoundMovieDialogInputData",    &Is<FoundMovieDialogInputData>,    &Mode::CreateFoundMovieDialog},
    {"FoundItemDialogInputData",     &Is<FoundItemDialogInputData>,     &Mode::CreateFoundItemDialog},
    {"ExplanationDialogInputData",   &Is<ExplanationDialogInputData>,   &Mode::CreateExplanationDialog},
    {"MoveInDialogInputData",        &Is<MoveInDialogInputData>,        &Mode::CreateMoveInDialog},
    {"TreasureDialogInputData",      &Is<TreasureDialogInputData>,      &Mode::CreateTreasureDialog},
    {"QuibblyGamesDialogInputData",  &Is<QuibblyGamesDialogInputData>,  &Mode::CreateQuibblyGamesDialog},
    {"DailyBonusDialogInputData",    &Is<DailyBonusDialogInputData>,    &Mode::CreateDailyBonusDialog},
    {"RateMeDialogInputData",        &Is<RateMeDialogInputData>,        &Mode::CreateRateMeDialog},
};
// clang-format on

const Row* RowOf(const DialogInputData& record) {
    // The first match wins, and the result points into the static table, so it stays valid for
    // good and nobody frees it. A record of no listed class gives null, which both callers handle.
    for (const Row& row : kRows)
        if (row.matches(record)) return &row;
    return nullptr;
}

// Stays silent for an empty name, so callers can pass value_or("") for an optional sound without
// testing it first. A delay of zero or less plays at once.
void Play(Session& session, const std::string& sound, float delay = 0.0f) {
    Game* game = session.TheGame().get();
    if (sound.empty() || !game || !game->services.sounds) return;
    if (delay > 0.0f)
        game->services.sounds->PlayAfter(session.TheSoundEffectManager, sound, delay);
    else
        game->services.sounds->Play(session.TheSoundEffectManager, sound);
}

// The layer stays with the visit; callers only borrow the pointer to hang a screen under it.
// Without a visit the screen builders receive null as the parent.
KXGUIElement* Parent(const Mode::VisitPtr& visit) { return visit ? visit->layer.get() : nullptr; }

// "okay" plays the closing sound and advances; "TouchableBackground" does nothing.
void BindAcknowledge(KXGUIScreen& screen, const Mode::VisitPtr& visit, Session& session) {
    // A plain pointer does not prolong the screen's life, which suits a callback wired to a button
    // of that very screen.
    KXGUIScreen* const shown = &screen;
    Session* const s = &session;
    ScreenRowSteps::Rewire(screen, "okay", [visit, s, shown] {
        // The sound goes first, so that nothing in this callback is left to do once the advance
        // has dealt with the screen.
        Play(*s, "CloseFoundItemDialog");
        Mode::AdvanceToNextDialog(visit, *s, shown);
    });
    ScreenRowSteps::Rewire(screen, "TouchableBackground", nullptr);
}

// Common body of the found item, found movie and treasure builders, which differ only in the
// strings they pass. Whether movie holds a value, not what the value is, decides about the extra
// button. The result is null when the screen could not be made, and then neither sound nor buttons
// are touched.
std::shared_ptr<KXGUIScreen> FoundItem(Session& session, const Mode::VisitPtr& visit,
                                       const std::optional<std::string>& title,
                                       const std::optional<std::string>& message,
                                       const std::optional<std::string>& icon,
                                       const std::optional<std::string>& movie) {
    std::shared_ptr<KXGUIFoundItemScreen> dialog =
        KXUIBuilder::MakeAndAddFoundItemScreen(&session, Parent(visit));
    if (!dialog) return nullptr;
    // A missing title or message becomes empty text, while the icon is passed on as an optional,
    // so Setup can tell a missing icon from an empty one. The label for the extra button is looked
    // up only when there is a movie.
    dialog->Setup(title.value_or(""), message.value_or(""), icon, movie.has_value(),
                  movie ? Language::Get("!!MOVIE_WATCH_NOW") : std::string());
    // Despite its name this is the ordinary opening sound of the screen, played for each found
    // item, movie or treasure; it reports no failure.
    Play(session, "Error");
    BindAcknowledge(*dialog, visit, session);
    if (movie) {
        Session* const s = &session;
        // The callback needs its own copy: movie refers to a value of the caller that is gone by
        // the time the player presses the button.
        const std::string clip = *movie;
        // Nothing here advances the queue; whatever follows the movie is up to the session's
        // method.
        ScreenRowSteps::Rewire(*dialog, "extra_button",
                               [s, clip] { s->PlayMovieFromShowingDialog(clip); });
    }
    return dialog;
}

// The daily bonus's showers in the world's particle system, each at its client's point.
class ShowerClient : public ParticleSystemManager::Request::IDelegate {
  public:
    // Adapts the dialog's delegate to the interface the particle system expects. The delegate must
    // not be null, since the three methods below use it unchecked.
    explicit ShowerClient(
        std::shared_ptr<KXGUIDailyBonusDialog::RewardCoinShowerRequestDelegate> shower)
        : shower_(std::move(shower)) {}
    // Each question is passed on when it is asked and nothing is cached, so an answer that changes
    // in the dialog's delegate reaches the particle system.
    platform::Transform* ParentTransform() override { return shower_->ParentTransform(); }
    platform::Vector3 Position() override { return shower_->Position(); }
    bool isVisible() override { return shower_->isVisible(); }

  private:
    // Shared ownership keeps the delegate alive for as long as the particle system holds this
    // client, even if the dialog drops its own reference.
    std::shared_ptr<KXGUIDailyBonusDialog::RewardCoinShowerRequestDelegate> shower_;
};

// The returned function keeps only a pointer to the session, so the session must outlive the
// dialog that stores it.
KXGUIDailyBonusDialog::ShowerRequester WorldShowers(Session& session) {
    Session* const s = &session;
    return [s](const std::string& effect,
               std::shared_ptr<KXGUIDailyBonusDialog::RewardCoinShowerRequestDelegate> shower) {
        // The game is looked up at each request, not when the function is made, so a world that
        // has since been replaced or removed is noticed. Without a particle system the shower is
        // dropped silently.
        Game* game = s->TheGame().get();
        if (!game || !game->simulation || !game->simulation->particleSystemManager) return;
        game->simulation->particleSystemManager->RequestParticles(
            effect, 0, 0, 0.0f, std::make_shared<ShowerClient>(std::move(shower)));
    };
}

}  // namespace

// A record of a class without a row reports the base class name. One derived from a listed class,
// but without a row of its own, reports the name of that listed class.
std::string Session::ShowingDialog::ClassOf(const DialogInputData& record) {
    const Row* row = RowOf(record);
    return row ? row->name : "DialogInputData";
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateDialog(const RecordPtr& record,
                                                                  const VisitPtr& visit,
                                                                  Session& session) {
    // This test has to come first, because the row lookup and both sounds below read the record.
    if (!record) return nullptr;
    const Row* row = RowOf(*record);
    // Null means one of three things: no row matched, the builder could not make its screen, or a
    // daily bonus had nothing to show.
    std::shared_ptr<KXGUIScreen> screen = row ? row->build(record, visit, session) : nullptr;
    // The record's own sounds come on top of the one its builder may have played, and they are
    // requested even when no screen was made.
    Play(session, record->SoundImmediate().value_or(""));
    Play(session, record->SoundBeat().value_or(""), DialogInputData::STANDARD_BEAT_LENGTH);
    return screen;
}

// The chat reports each prompt (a sound) and its end (-1: the next record).
std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateCharacterDialog(const RecordPtr& record,
                                                                           const VisitPtr& visit,
                                                                           Session& session) {
    // The unchecked cast holds because CreateDialog picks this builder only after the row's
    // dynamic_cast succeeded. Called directly with a record of another class, this would be
    // undefined behaviour; the same goes for the other builders that cast.
    const auto& chat = static_cast<const CharacterDialogInputData&>(*record);
    std::shared_ptr<KXGUICharacterDialog> dialog =
        KXUIBuilder::MakeAndAddDialogSequence(Parent(visit), &session, chat.PromptsData(), nullptr);
    if (!dialog) return nullptr;
    Session* const s = &session;
    KXGUIScreen* const shown = dialog.get();
    // The listener is registered under the dialog's own address as its key.
    dialog->DialogChange.AddListener(EventDispatcher<int32_t>::ListenerType::Keyed(
        dialog.get(),
        [visit, s, shown](int32_t page) {
            // Any negative page ends the chat, not just -1. Page 0 or 2, say, only plays the sound
            // and leaves the queue where it is.
            if (page < 0)
                AdvanceToNextDialog(visit, *s, shown);
            else
                Play(*s, "OpenMenu");
        },
        1));
    return dialog;
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateMoveInDialog(const RecordPtr& record,
                                                                        const VisitPtr& visit,
                                                                        Session& session) {
    const auto& moveIn = static_cast<const MoveInDialogInputData&>(*record);
    std::shared_ptr<KXGUIMoveInDialog> dialog = KXUIBuilder::MakeAndAddMoveInDialog(Parent(visit));
    if (!dialog) return nullptr;
    KXGUIScreen* const shown = dialog.get();
    Session* const s = &session;
    // Wired here and not through BindAcknowledge, so "okay" advances without the closing sound.
    ScreenRowSteps::Rewire(*dialog, "okay",
                           [visit, s, shown] { AdvanceToNextDialog(visit, *s, shown); });
    ScreenRowSteps::Rewire(*dialog, "TouchableBackground", nullptr);
    // Missing names or a missing portrait become empty strings. The values are handed over now, so
    // the button callback has no need of the record.
    dialog->Setup(moveIn.CharacterName().value_or(""), moveIn.BuildingName().value_or(""),
                  moveIn.PortraitTexture().value_or(""));
    Play(session, "OpenMenu");
    return dialog;
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateQuibblyGamesDialog(
    const RecordPtr& record, const VisitPtr& visit, Session& session) {
    std::shared_ptr<KXGUIQuibblyGamesDialog> dialog =
        KXUIBuilder::MakeAndAddQuibblyGamesDialog(Parent(visit));
    if (!dialog) return nullptr;
    BindAcknowledge(*dialog, visit, session);
    // Setup gets a shared pointer to the queued record itself, not a copy of its fields.
    dialog->Setup(std::static_pointer_cast<QuibblyGamesDialogInputData>(record));
    Play(session, "OpenMenu");
    return dialog;
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateDailyBonusDialog(const RecordPtr& record,
                                                                            const VisitPtr& visit,
                                                                            Session& session) {
    // The cast shares the queued record, so days filled in here stay in it after this builder
    // returns, even when no screen comes of it.
    auto bonus = std::static_pointer_cast<DailyBonusDialogInputData>(record);
    // A record restored before the calendar answered has no days of its own.
    bonus->FillFromCalendar();
    // Still no days after the fill: leaving before a dialog is made means there is nothing to
    // close.
    if (bonus->DailyBonusData() == nullptr) return nullptr;
    std::shared_ptr<KXGUIDailyBonusDialog> dialog =
        KXUIBuilder::MakeAndAddDailyBonusDialog(Parent(visit));
    if (!dialog) return nullptr;
    // Assigned before Setup, so a shower requested from that point on finds its requester.
    dialog->requestShower = WorldShowers(session);
    if (!dialog->Setup(bonus, &session)) {
        // Nothing to collect: the record goes like one without a screen, so play does not send
        // the player straight back to it.
        dialog->Close();
        return nullptr;
    }
    Session* const s = &session;
    // A shared pointer in the callback could keep the dialog alive through its own button, and a
    // plain one could dangle once the advance has run. The weak one is locked only for the length
    // of a press.
    const std::weak_ptr<KXGUIDailyBonusDialog> held = dialog;
    ScreenRowSteps::Rewire(*dialog, "okay", [visit, s, held] {
        // Held here, the closed dialog outlives the advance that destroys its scene object.
        const std::shared_ptr<KXGUIDailyBonusDialog> shown = held.lock();
        // If the dialog is already gone, the press does nothing at all: no sound, no advance and
        // no reward.
        if (!shown) return;
        Play(*s, "CloseFoundItemDialog");
        AdvanceToNextDialog(visit, *s, shown.get());
        // The reward comes after the advance, so the queue has already moved on when it is
        // applied. This call is why the dialog must be held until here.
        shown->applyReward(*s);
    });
    ScreenRowSteps::Rewire(*dialog, "TouchableBackground", nullptr);
    Play(session, "OpenMenu");
    return dialog;
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateLevelUpDialog(const RecordPtr& record,
                                                                         const VisitPtr& visit,
                                                                         Session& session) {
    auto levelUp = std::static_pointer_cast<LevelUpDialogInputData>(record);
    std::shared_ptr<KXGUILevelUpScreen> screen =
        KXUIBuilder::MakeAndAddLevelUpDialog(Parent(visit), &session, levelUp);
    if (!screen) return nullptr;
    // Switched on only once the screen exists, so a failed build leaves the camera as it was.
    if (session.TheCamera) session.TheCamera->TurnOnScreenBuffer();
    Session* const s = &session;
    const std::weak_ptr<KXGUILevelUpScreen> held = screen;
    // The level is copied out, so the callback does not have to hold the record.
    const int32_t level = levelUp->NewLevel();
    ScreenRowSteps::Rewire(*screen, "okay", [visit, s, held, level] {
        // The owning pointer goes to CloseLevelUp, so the screen lives at least until that call
        // returns. If it has already gone, the press is ignored.
        if (std::shared_ptr<KXGUILevelUpScreen> shown = held.lock())
            CloseLevelUp(visit, *s, shown, level);
    });
    ScreenRowSteps::Rewire(*screen, "TouchableBackground", nullptr);
    return screen;
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateFoundMovieDialog(const RecordPtr& record,
                                                                            const VisitPtr& visit,
                                                                            Session& session) {
    const auto& movie = static_cast<const FoundMovieDialogInputData&>(*record);
    // With value_or the movie argument always holds a value, so the extra button and its label
    // appear even for a record that names no movie; the button then passes on an empty string.
    return FoundItem(session, visit, movie.Title(), movie.Message(), movie.Icon(),
                     movie.Movie().value_or(""));
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateFoundItemDialog(const RecordPtr& record,
                                                                           const VisitPtr& visit,
                                                                           Session& session) {
    const auto& item = static_cast<const FoundItemDialogInputData&>(*record);
    // The nullopt stands for no movie, so the extra button is left unwired.
    return FoundItem(session, visit, item.Title(), item.Message(), item.Icon(), std::nullopt);
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateTreasureDialog(const RecordPtr& record,
                                                                          const VisitPtr& visit,
                                                                          Session& session) {
    const auto& treasure = static_cast<const TreasureDialogInputData&>(*record);
    // The icon is the same for all treasures; the record supplies only the title and the message.
    return FoundItem(session, visit, treasure.Title(), treasure.Message(),
                     std::string(kTreasureIcon), std::nullopt);
}

std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateExplanationDialog(
    const RecordPtr& record, const VisitPtr& visit, Session& session) {
    std::shared_ptr<KXGUIExplanationDialog> dialog =
        KXUIBuilder::MakeAndAddExplanationDialog(Parent(visit));
    if (!dialog) return nullptr;
    dialog->Setup(static_cast<const ExplanationDialogInputData&>(*record).Message().value_or(""));
    Play(session, "Error");
    KXGUIScreen* const shown = dialog.get();
    Session* const s = &session;
    // Only this button is rewired. Unlike in the other small dialogs, the background keeps
    // whatever the screen builder gave it.
    ScreenRowSteps::Rewire(*dialog, "skip_button",
                           [visit, s, shown] { AdvanceToNextDialog(visit, *s, shown); });
    return dialog;
}

// The record is unnamed because nothing in it is used here. The visit serves only the button
// callbacks; the screen is built from the session, not under the visit's layer.
std::shared_ptr<KXGUIScreen> Session::ShowingDialog::CreateRateMeDialog(const RecordPtr&,
                                                                        const VisitPtr& visit,
                                                                        Session& session) {
    std::shared_ptr<KXGUIRateMeDialog> dialog =
        KXUIBuilder::MakeAndAddRateMeDialog(&session, false);
    if (!dialog) return nullptr;
    Session* const s = &session;
    KXGUIRateMeDialog* const shown = dialog.get();
    // Capturing by reference is fine for this helper, which runs only within this function. The
    // callback inside it outlives the call and so copies what it needs: "later_button" ends up
    // calling PressRateMe with RateMeButton::Later.
    auto bind = [&](const char* name, RateMeButton button) {
        ScreenRowSteps::Rewire(
            *dialog, name, [visit, s, shown, button] { PressRateMe(visit, *s, *shown, button); });
    };
    bind("okay_button", RateMeButton::Okay);
    bind("cancel_button", RateMeButton::Cancel);
    bind("later_button", RateMeButton::Later);
    ScreenRowSteps::Rewire(*dialog, "TouchableBackground", nullptr);
    return dialog;
}

}  // namespace town
