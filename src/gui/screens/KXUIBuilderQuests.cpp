// The screen builder's quest dialogs: the status dialogs opened from the HUD's quest tracker and
// the start, completion and quest-line dialogs the dialog queue adds.
#include <memory>
#include <string>

#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/ScreenRowSteps.h"
#include "gui/screens/quests/KXGUIAutoQuestCompleteDialog.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestLineDialog.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "session/Session.h"

namespace town {

namespace {

// Builds the quest dialogs along two paths. The status dialogs come from MakeOrReuseScreen, which
// may hand back a dialog made earlier, so wiring done once per instance sits behind its
// instantiated flag, while the quest's own data is set on each call before PushScreen. The other
// dialogs are made fresh by Added under the caller's parent and returned without being pushed. In
// both paths a dialog with a scroll region gets it from a closure that a new dialog runs on its
// ReadyEvent. A screen that can't be made ends in a null return, which callers have to expect.
const std::string kScreens = KXUIBuilder::kScreensFolder;
const std::string kWidgets = KXUIBuilder::kWidgetsFolder;
// From this level the quest status lists the end chunks with their find buttons.
constexpr int32_t kChunkListLevel = 5;

// The name is optional in the definition. A quest without one is looked up with an empty key, so
// the optional is never read while it holds nothing.
std::string QuestName(const QuestDefinition& quest) {
    return Language::Get(quest.Name().value_or(""));
}

// Hands back a reference into the quest definition, not a copy, so the result must not be kept
// longer than the definition itself.
const std::vector<QuestBookendInfo::ChunkConditions>& EndChunks(const QuestDefinition& quest) {
    return quest.End().Chunks;
}

// The quest line's progress now and before the last quest; none for a quest on no line or
// without a quest manager.
std::optional<float> LineProgress(const Session* session, const QuestDefinition& quest, bool last) {
    // A null session and a session without a game both end as a null game here, so the single test
    // below covers both. The raw pointer is used within this call only.
    const Game* game = session ? session->TheGame().get() : nullptr;
    if (!game || !game->questManager) return std::nullopt;
    // The completion dialog calls this twice, with last true and then false, to get the two ends
    // of the progress step. The start and status dialogs ask for the current value only.
    return last ? game->questManager->GetQuestLineLastProgress(quest)
                : game->questManager->GetQuestLineProgress(quest);
}

// An empty handler leaves the button as the template made it, so callers can pass on optional
// handlers without testing them first.
void AttachWhenGiven(KXGUIElement& screen, const char* name, const KXUIBuilder::Handler& handler) {
    if (handler) screen.AttachActionToButton(name, handler);
}

// A dialog made fresh under the parent with the session set.
template <class T>
std::shared_ptr<T> Added(const std::string& asset, KXGUIElement* parent, Session* session) {
    // T has to match the screen component of the asset. A null result is passed on, and the
    // callers test it before any set-up of their own.
    std::shared_ptr<T> dialog = KXUIBuilder::InstantiateScreen<T>(kScreens + asset);
    if (!dialog) return nullptr;
    // The session is set before the dialog is placed and before the caller fills it, so later
    // steps can already rely on it.
    dialog->session = session;
    ScreenRowSteps::PlaceUnder(*dialog, parent);
    return dialog;
}

// Without a session there is nothing to play the effect on, and the dialog simply appears without
// it.
void PlayQuestCompleteWipe(Session* session) {
    if (session) session->PlaySeaflowerAndBubbleScreenSwipeEffect();
}

// The title-and-icon dialogs: quest start, quest complete, booty complete.
std::shared_ptr<KXGUIQuestDialog> AddTitledQuestDialog(const std::string& asset,
                                                       KXGUIElement* parent, Session* session,
                                                       const KXUIBuilder::Rewards& rewards,
                                                       const std::string& title,
                                                       const std::string& icon) {
    // Shared by three builders that differ in the asset name and in whether they play the wipe
    // afterwards. The wipe stays out of here because the start dialog has none.
    auto dialog = Added<KXGUIQuestDialog>(asset, parent, session);
    if (!dialog) return nullptr;
    dialog->SetupQuestDialogInfo(title, icon);
    dialog->SetRewardIcons(session, rewards, "");
    return dialog;
}

std::shared_ptr<KXGUIQuestLineDialog> AddQuestLineDialog(
    const std::string& asset, KXGUIElement* parent, Session* session,
    const KXUIBuilder::Rewards& rewards, const std::string& heading, const std::string& body,
    const std::string& portrait, const std::string& rewardTexture, const std::string& rewardName) {
    auto dialog = Added<KXGUIQuestLineDialog>(asset, parent, session);
    if (!dialog) return nullptr;
    dialog->SetupQuestLineDialogInfo(heading, body, portrait, rewardTexture, rewardName);
    // With no rewards the reward window is switched off, so no empty frame is shown. Otherwise the
    // icons are set first and centred second, because centring has to work on the icons of this
    // call.
    if (rewards.empty()) {
        dialog->ToggleRewardWindow(false);
    } else {
        dialog->SetRewardIcons(session, rewards, "");
        dialog->CenterRewards();
    }
    return dialog;
}

}  // namespace

// --- Status dialogs from the HUD's tracker ------------------------------------------------

std::shared_ptr<KXGUIQuestDialog> KXUIBuilder::MakeAndPushQuestStatusDialog(
    KXGUIStandardScreen* /*screen*/, Session* session, const QuestDef& questDef,
    const QuestSteps& steps, Handler okButton, Handler findButton) {
    // Set by MakeOrReuseScreen: true when the dialog was made by this call, false when an earlier
    // one came back.
    bool instantiated = false;
    auto dialog = MakeOrReuseScreen<KXGUIQuestDialog>(kScreens + "QuestStatus",
                                                      CachePolicy::Optional, instantiated);
    if (!dialog || !questDef) return nullptr;
    // Runs once per instance. A reused dialog keeps the session, the place and the button actions
    // it got when it was made, and the okButton passed with a later call is not attached.
    if (instantiated) {
        dialog->session = session;
        ScreenRowSteps::PlaceUnder(*dialog, nullptr);
        AttachWhenGiven(*dialog, "okay", okButton);
        // The background gets the same handler as the okay button, so a tap beside the dialog
        // closes it in the same way.
        AttachWhenGiven(*dialog, kBackground, okButton);
    }
    const auto& chunks = EndChunks(*questDef);
    // The first end chunk alone decides whether the steps are shown with counts. With three chunks
    // of which just the first has a count field, the result is true; with no chunks it is false,
    // and the empty test comes first so that front() is not called on an empty vector.
    const bool counted =
        !chunks.empty() && chunks.front().Condition && chunks.front().Condition->HasCountField();
    // Level 4 still gets the short form. Level 5 is the first to get the overload that takes the
    // chunks and the find handler.
    if (ScreenRowSteps::PlayerLevel(session) < kChunkListLevel)
        dialog->SetupQuestDialogInfo(QuestName(*questDef), questDef->Icon(), steps, counted);
    else
        dialog->SetupQuestDialogInfo(QuestName(*questDef), questDef->Icon(), steps, counted, chunks,
                                     findButton);
    // Outside the instantiated block on purpose: a reused dialog may have been filled for another
    // quest, so name, steps and rewards are set again on each call.
    dialog->SetRewardIcons(session, ScreenRowSteps::QuestReward(*questDef), "");
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIAutoQuestStatusDialog> KXUIBuilder::MakeAndPushAutoQuestStatusDialog(
    KXGUIStandardScreen* screen, Session* session, const QuestDef& questDef,
    const QuestSteps& steps, Handler okButton, Handler allDoneButton, StepHandler makeButton) {
    bool instantiated = false;
    auto dialog = MakeOrReuseScreen<KXGUIAutoQuestStatusDialog>(
        kScreens + "AutoQuestStatus", CachePolicy::Optional, instantiated);
    if (!dialog) return nullptr;
    // The closure below is stored in the dialog's own event. A shared pointer captured there would
    // make the dialog keep itself alive, so it captures the raw one.
    KXGUIAutoQuestStatusDialog* raw = dialog.get();
    // Quest, steps and handler are captured by value, because the closure may run from ReadyEvent
    // after this call has returned and its reference parameters are gone.
    auto createRegion = [raw, screen, questDef, steps, makeButton] {
        raw->CreateScrollRegionUI(screen, EndChunks(*questDef), steps, makeButton, "");
    };
    if (instantiated) {
        dialog->session = session;
        ScreenRowSteps::PlaceUnder(*dialog, nullptr);
        AttachWhenGiven(*dialog, "okay", okButton);
        AttachWhenGiven(*dialog, kBackground, okButton);
        AttachWhenGiven(*dialog, "done", allDoneButton);
        // A new dialog builds its scroll region when ReadyEvent fires. A reused one takes the
        // other branch and builds it at once, with the data of the current call.
        dialog->ReadyEvent.AddListener(Listener<void()>::Keyed(raw, createRegion));
    } else {
        createRegion();
    }
    // Set on both paths, so heading, body, portrait, rewards and steps follow the quest of this
    // call even when the dialog is reused.
    dialog->SetupDialogInfo(questDef->DialogHeading(), questDef->DialogBody(), questDef->Portrait(),
                            ScreenRowSteps::QuestReward(*questDef), steps, questDef);
    PushScreen(dialog.get());
    return dialog;
}

std::shared_ptr<KXGUIChunkQuestDialog> KXUIBuilder::MakeAndPushChunkQuestStatusDialog(
    KXGUIStandardScreen* screen, Session* session, const QuestDef& questDef,
    const QuestSteps& steps, Handler findButton, Handler okButton) {
    bool instantiated = false;
    auto dialog = MakeOrReuseScreen<KXGUIChunkQuestDialog>(kScreens + "QuestStatusChunk",
                                                           CachePolicy::Optional, instantiated);
    if (!dialog) return nullptr;
    KXGUIChunkQuestDialog* raw = dialog.get();
    // Same pattern as in the auto quest dialog: raw pointer to avoid a cycle, the rest by value
    // for a later run. The handler for each step here is the find button's.
    auto createRegion = [raw, screen, questDef, steps, findButton] {
        raw->CreateScrollRegionUI(screen, EndChunks(*questDef), steps, findButton, "");
    };
    if (instantiated) {
        dialog->session = session;
        ScreenRowSteps::PlaceUnder(*dialog, nullptr);
        AttachWhenGiven(*dialog, "okay", okButton);
        AttachWhenGiven(*dialog, kBackground, okButton);
        dialog->ReadyEvent.AddListener(Listener<void()>::Keyed(raw, createRegion));
    } else {
        createRegion();
    }
    // The flag before the last argument is false here and in the chunk start dialog, and true in
    // the chunk completion dialog, which otherwise shares this call.
    dialog->SetupChunkDialogInfo(questDef->DialogHeading(), questDef->DialogBody(),
                                 questDef->Portrait(), QuestName(*questDef), false, questDef);
    // No earlier progress is passed, since an open quest has not moved its line yet. LineProgress
    // may itself give none, so SetQuestLineInfo has to accept two empty values.
    dialog->SetQuestLineInfo(questDef->QuestLine(), std::nullopt,
                             LineProgress(session, *questDef, false), true);
    dialog->SetRewardIcons(session, ScreenRowSteps::QuestReward(*questDef), "");
    if (instantiated) dialog->CenterRewards();
    PushScreen(dialog.get());
    return dialog;
}

// --- Dialogs the queue adds ---------------------------------------------------------------

std::shared_ptr<KXGUIQuestDialog> KXUIBuilder::MakeAndAddQuestStartDialog(KXGUIElement* parent,
                                                                          Session* session,
                                                                          const Rewards& rewards,
                                                                          const std::string& title,
                                                                          const std::string& icon) {
    // Nothing is added to the shared helper: a starting quest plays no wipe.
    return AddTitledQuestDialog("QuestStart", parent, session, rewards, title, icon);
}

std::shared_ptr<KXGUIAutoQuestStatusDialog> KXUIBuilder::MakeAndAddAutoQuestStartDialog(
    KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
    const QuestDef& questDef, const QuestSteps& steps, Handler allDoneButton,
    StepHandler makeButton) {
    // Uses the same asset as the pushed status dialog, but a fresh instance each time. So there is
    // no instantiated test here and the region always waits for ReadyEvent.
    auto dialog = Added<KXGUIAutoQuestStatusDialog>("AutoQuestStatus", parent, session);
    if (!dialog) return nullptr;
    AttachWhenGiven(*dialog, "done", allDoneButton);
    KXGUIAutoQuestStatusDialog* raw = dialog.get();
    dialog->ReadyEvent.AddListener(
        Listener<void()>::Keyed(raw, [raw, screen, questDef, steps, makeButton] {
            // Unlike the status dialog, which passes an empty name, this call names the widget
            // template for the steps.
            raw->CreateScrollRegionUI(screen, EndChunks(*questDef), steps, makeButton,
                                      kWidgets + "AutoQuest_Step");
        }));
    // The rewards are the ones the caller passes in. The status dialogs work them out from the
    // quest definition instead.
    dialog->SetupDialogInfo(questDef->DialogHeading(), questDef->DialogBody(), questDef->Portrait(),
                            rewards, steps, questDef);
    return dialog;
}

std::shared_ptr<KXGUIChunkQuestDialog> KXUIBuilder::MakeAndAddQuestChunkStartDialog(
    KXGUIElement* parent, KXGUIStandardScreen* screen, Session* session, const Rewards& rewards,
    const QuestDef& questDef, const QuestSteps& steps, Handler findButton) {
    // The chunk status asset again, as a fresh instance. Only the find handler comes in as a
    // parameter, so no okay or background action is attached here.
    auto dialog = Added<KXGUIChunkQuestDialog>("QuestStatusChunk", parent, session);
    if (!dialog) return nullptr;
    KXGUIChunkQuestDialog* raw = dialog.get();
    dialog->ReadyEvent.AddListener(
        Listener<void()>::Keyed(raw, [raw, screen, questDef, steps, findButton] {
            // Names its own step template, different from the one the auto quest start dialog
            // uses.
            raw->CreateScrollRegionUI(screen, EndChunks(*questDef), steps, findButton,
                                      kWidgets + "QuestStartChunk_Step");
        }));
    dialog->SetupChunkDialogInfo(questDef->DialogHeading(), questDef->DialogBody(),
                                 questDef->Portrait(), QuestName(*questDef), false, questDef);
    dialog->SetQuestLineInfo(questDef->QuestLine(), std::nullopt,
                             LineProgress(session, *questDef, false), true);
    // Icons before centring, as in the quest line dialogs. The dialog is new, so both steps are
    // always needed.
    dialog->SetRewardIcons(session, rewards, "");
    dialog->CenterRewards();
    return dialog;
}

std::shared_ptr<KXGUIQuestDialog> KXUIBuilder::MakeAndAddQuestCompleteDialog(
    KXGUIElement* parent, Session* session, const Rewards& rewards, const std::string& title,
    const std::string& icon) {
    auto dialog = AddTitledQuestDialog("QuestComplete", parent, session, rewards, title, icon);
    // The wipe plays only when the dialog was really made, so a missing template does not leave a
    // screen effect with nothing behind it.
    if (dialog) PlayQuestCompleteWipe(session);
    return dialog;
}

std::shared_ptr<KXGUIAutoQuestCompleteDialog> KXUIBuilder::MakeAndAddAutoQuestCompleteDialog(
    KXGUIElement* parent, KXGUIStandardScreen* /*screen*/, Session* session, const Rewards& rewards,
    const QuestDef& questDef) {
    auto dialog = Added<KXGUIAutoQuestCompleteDialog>("AutoQuestCompleteScreen", parent, session);
    if (!dialog) return nullptr;
    // This dialog takes no steps and has no region to build, so there is no ReadyEvent listener
    // and all of its set-up happens here.
    dialog->SetupDialogInfo(questDef->DialogHeading(), questDef->DialogBody(), questDef->Portrait(),
                            rewards, questDef);
    PlayQuestCompleteWipe(session);
    return dialog;
}

std::shared_ptr<KXGUIChunkQuestDialog> KXUIBuilder::MakeAndAddQuestChunkCompleteDialog(
    KXGUIElement* parent, KXGUIStandardScreen* /*screen*/, Session* session, const Rewards& rewards,
    const QuestDef& questDef, const QuestSteps& /*steps*/) {
    auto dialog = Added<KXGUIChunkQuestDialog>("QuestCompleteChunk", parent, session);
    if (!dialog) return nullptr;
    dialog->SetupChunkDialogInfo(questDef->DialogHeading(), questDef->DialogBody(),
                                 questDef->Portrait(), QuestName(*questDef), true, questDef);
    // Passes the progress before the last quest and the progress now, so the dialog knows both
    // ends of the change. Either may be none when the quest is on no line. The last flag is false
    // here and true in the start and status dialogs.
    dialog->SetQuestLineInfo(questDef->QuestLine(), LineProgress(session, *questDef, true),
                             LineProgress(session, *questDef, false), false);
    dialog->SetRewardIcons(session, rewards, "");
    dialog->CenterRewards();
    // Played last, after the dialog has been filled and its rewards centred.
    PlayQuestCompleteWipe(session);
    return dialog;
}

std::shared_ptr<KXGUIQuestDialog> KXUIBuilder::MakeAndAddBootyQuestCompleteDialog(
    KXGUIElement* parent, Session* session, const Rewards& rewards, const std::string& title,
    const std::string& icon) {
    auto dialog = AddTitledQuestDialog("BootyQuestComplete", parent, session, rewards, title, icon);
    // Same rule as for the ordinary completion dialog: no dialog, no wipe.
    if (dialog) PlayQuestCompleteWipe(session);
    return dialog;
}

std::shared_ptr<KXGUIQuestLineDialog> KXUIBuilder::MakeAndAddQuestLineStartDialog(
    KXGUIElement* parent, Session* session, const Rewards& rewards,
    const std::string& dialogHeading, const std::string& dialogBody, const std::string& portrait,
    const std::string& rewardTexture) {
    // The start dialog has no reward name to show and passes an empty one; the completion dialog
    // passes the caller's.
    return AddQuestLineDialog("QuestLineStart", parent, session, rewards, dialogHeading, dialogBody,
                              portrait, rewardTexture, "");
}

std::shared_ptr<KXGUIQuestLineDialog> KXUIBuilder::MakeAndAddQuestLineCompleteDialog(
    KXGUIElement* parent, Session* session, const Rewards& rewards,
    const std::string& dialogHeading, const std::string& dialogBody, const std::string& portrait,
    const std::string& rewardTexture, const std::string& rewardName) {
    return AddQuestLineDialog("QuestLineComplete", parent, session, rewards, dialogHeading,
                              dialogBody, portrait, rewardTexture, rewardName);
}

}  // namespace town
