// The HUD's quest column: the trackers of the active quests in did order, their unfold from the
// toggle and fold back into it, scrolling past the limits of the column, and the tap that opens
// a quest's status dialog.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/events/CommunityEvent.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/KXGUIQuestTrackerSlot.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/quests/KXGUIAutoQuestStatusDialog.h"
#include "gui/screens/quests/KXGUIChunkQuestDialog.h"
#include "gui/screens/quests/KXGUIQuestDialog.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "presentation/KXCamera.h"
#include "quests/ConditionState.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// Keeps one tracker element per quest in questButtons and animates them as a column between the
// toggle and their places. Two flags steer it: questsThinkTheyreOn is the state asked for,
// questsShown the state the column is in or moving towards. Adding, removing or toggling ends in
// EnableQuestTracker, which replaces the running animation with an unfold or a fold, and both
// finish in SettleQuestColumn. A tap on a quest's tracker goes through HandleClick to
// QuestStatusEvent. ExamineQuest opens the status dialog and hands it closures that undo the
// changes made to the HUD, camera and input.
constexpr const char* kQuestIconTemplate = "Prefabs/GUI/Widgets/QuestIcon";
// Fold and unfold share this name, so stopping it ends whichever of the two is running.
constexpr const char* kColumnRoutine = "quest_column";
// GUI world units between two trackers; the toggle's trackers sit 0.2 in front of it.
constexpr float kTrackerSpacing = 0.7f;
constexpr float kUnfoldDuration = 0.8f;
constexpr float kStagger = 0.05f;
// Posted while a quest's status dialog is up, so a rush request waits for it.
constexpr const char* kIgnoreRushKey = "ignore_request_rush_sim";

float FrameTime() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? static_cast<float>(engine->deltaTime()) : 0.0f;
}

// Null when the session, its game or the manager is missing; a non-null result therefore proves
// that the session and its game exist.
QuestManager* QuestsOf(Session* session) {
    Game* game = session ? session->TheGame().get() : nullptr;
    return game ? game->questManager.get() : nullptr;
}

}  // namespace

KXGUIElement* KXGUIStandardScreen::AddQuestTracker(uint32_t did, const std::string& texture,
                                                   std::function<void()> clickHandler) {
    QuestManager* quests = QuestsOf(session);
    // These exits come before the old tracker is looked up, so a tracker already shown for this
    // did stays as it is.
    if ((quests && quests->IsQuestActivated(kNoTrackersQuest)) || texture == "n/a") return nullptr;
    if (!questMarker) return nullptr;
    KXGUIQuestTrackerSlot::RegisterComponentType();
    std::shared_ptr<KXGUIElement> made = KXGUI::InstantiateTemplate(kQuestIconTemplate);
    auto* tracker = made ? dynamic_cast<KXGUIQuestTrackerSlot*>(made.get()) : nullptr;
    if (!tracker) {
        MVUtils::ErrorLog(Value(std::string("No quest tracker in ") + kQuestIconTemplate));
        return nullptr;
    }
    // The old tracker goes only once its replacement has been made, so a template that fails to
    // load leaves the column unchanged.
    if (questButtons.count(did)) RemoveQuestTracker(did);
    tracker->SetParent(questMarker);
    tracker->SetSessionActionId(QuestDefinition::GenerateSessionActionId(did));
    tracker->SetTextureFromAtlas(texture, true, false, true,
                                 static_cast<float>(static_cast<int>(tracker->Size().x)));
    AttachAnalyticsToButton("questIcon", tracker);
    if (clickHandler) tracker->AddClickEvent(std::move(clickHandler));
    questButtons[did] = tracker;
    // The forced toggle unfolds the column again with the new tracker in its place, even if the
    // player had folded it.
    ToggleQuestTracker(session, true, false);
    return tracker;
}

void KXGUIStandardScreen::RemoveQuestTracker(uint32_t did) {
    const auto found = questButtons.find(did);
    if (found != questButtons.end()) {
        KXGUIElement* tracker = found->second;
        // The map holds plain pointers, so the entry goes before the object is destroyed;
        // otherwise the next pass over the column would touch a dead element.
        questButtons.erase(found);
        tracker->SetParent(nullptr);
        platform::SceneObject::Destroy(tracker->sceneObject());
    }
    // Runs for an unknown did too. The restarted unfold closes the gap, since places are counted
    // from the map's current order.
    if (questsThinkTheyreOn) EnableQuestTracker(true, true);
}

void KXGUIStandardScreen::RemoveQuestTrackers() {
    // The dids are copied first because RemoveQuestTracker erases from the map that would
    // otherwise be iterated.
    std::vector<uint32_t> dids;
    for (const auto& [did, tracker] : questButtons) dids.push_back(did);
    for (uint32_t did : dids) RemoveQuestTracker(did);
}

// Works as a difference: with trackers for 5 and 7 and active quests 5 and 9, the tracker of 7 is
// removed, 5 is kept untouched and 9 is added. Without a quest manager every tracker is removed.
// The seasonal event's entry passes through the same test as the quests and is set anew further
// down.
void KXGUIStandardScreen::RefreshQuestTrackers(Session* on) {
    QuestManager* quests = QuestsOf(on);
    std::vector<uint32_t> kept;
    std::vector<uint32_t> dids;
    for (const auto& [did, tracker] : questButtons) dids.push_back(did);
    for (uint32_t did : dids) {
        if (quests && quests->IsQuestActive(did))
            kept.push_back(did);
        else
            RemoveQuestTracker(did);
    }
    if (quests) {
        for (uint32_t did : quests->ActiveQuestDidsNotInPostponed()) {
            if (std::find(kept.begin(), kept.end(), did) != kept.end()) continue;
            const QuestManager::DefinitionPtr definition = quests->GetQuestDefinition(did);
            if (!definition || definition->Icon().empty()) continue;
            AddQuestTracker(definition->Did(), definition->Icon(), HandleClick(on, did));
        }
    }
    Game* game = on ? on->TheGame().get() : nullptr;
    const std::shared_ptr<CommunityEvent> event =
        game && game->communityEventManager ? game->communityEventManager->GetActiveEvent()
                                            : nullptr;
    if (CommunityEventManager::_pEventStatusDialogData && event) {
        AddQuestTracker(kEventPseudoQuest, event->m_sQuestIcon, [this, on] {
            // The dialog data is read again at the tap, since it may have been cleared after the
            // tracker was made.
            const DictPtr status = CommunityEventManager::_pEventStatusDialogData;
            if (!status) {
                RemoveQuestTracker(kEventPseudoQuest);
                return;
            }
            Game* now = on ? on->TheGame().get() : nullptr;
            if (!now || !now->dialogPackageManager) return;
            const DialogPackageManager::DialogInputList batch{
                std::make_shared<QuibblyGamesDialogInputData>(kEventPseudoQuest, status)};
            // The event manager is told only when the package manager reports the batch as added.
            if (now->dialogPackageManager->AddDialogInputBatch(*now, batch, kEventPseudoQuest) &&
                now->communityEventManager)
                now->communityEventManager->DialogNeeded();
        });
    }
    HideZeroQuestCount();
}

std::function<void()> KXGUIStandardScreen::HandleClick(Session* on, uint32_t did) {
    return [this, on, did] { TryFireQuestStatusEvent(on, did); };
}

void KXGUIStandardScreen::TryFireQuestStatusEvent(Session* on, uint32_t did) {
    // Exactly the play mode: a mode derived from it (a selection) leaves the tap unanswered.
    const Session::RegisteredState* playing = Session::FindState("Playing");
    if (!on || !on->TheState() || !playing || !playing->state ||
        std::string_view(on->TheState()->ToString()) != playing->state->ToString())
        return;
    QuestStatusEvent.FireEvent(static_cast<int32_t>(did));
    MVUtils::DebugLog(
        Value("QuestStatusEvent.FireEvent: " + std::to_string(did) + " (HandleClick)"));
}

void KXGUIStandardScreen::ToggleQuestTracker(Session* on, bool force, bool fromButton) {
    // Force only ever turns the column on. It skips the sound and the analytics entry, as it
    // serves code that changes the column and not a tap.
    if (force) {
        questsThinkTheyreOn = true;
        EnableQuestTracker(true, true);
        uiDuration = DISPLAY_UI_TIMEOUT;
        return;
    }
    // The sound and the logged name are chosen before the flag flips, so a true flag here means
    // the list is about to close.
    GUISessionHooks::Play(on ? on->TheSoundEffectManager : nullptr,
                          questsThinkTheyreOn ? "CloseQuestList" : "OpenQuestList");
    if (Game* game = on ? on->TheGame().get() : nullptr; game && fromButton)
        AnalyticsWrapper::LogUIInteraction(
            *game, questsThinkTheyreOn ? "ui_hide_quests" : "ui_display_quests", "button", "tap");
    questsThinkTheyreOn = !questsThinkTheyreOn;
    // The wish is stored even if nothing starts: under an inactive HUD only questsThinkTheyreOn
    // changes, and questsShown keeps its value.
    EnableQuestTracker(questsThinkTheyreOn, false);
    uiDuration = DISPLAY_UI_TIMEOUT;
}

// Without force, a request for the state the column already has is refused. Force restarts the
// animation in that case, but not even force starts one while the HUD is inactive in the
// hierarchy.
bool KXGUIStandardScreen::EnableQuestTracker(bool enable, bool force) {
    const bool hudActive = sceneObject()->activeInHierarchy();
    if (enable) {
        if ((questsShown && !force) || !hudActive) return false;
        // The running animation must end first, or two routines would set the positions of the
        // same trackers in the same frame.
        StopRoutine(kColumnRoutine);
        StartRoutine(kColumnRoutine, UnfoldRoutine(this));
        return true;
    }
    if (!(questsShown || force) || !hudActive) return false;
    StopRoutine(kColumnRoutine);
    StartRoutine(kColumnRoutine, FoldRoutine(this));
    return true;
}

// The index i follows the map's ascending dids, so the lowest did takes the top place. With interp
// 0.5 and delay 0.05 the third tracker (i = 2) is eased at 0.6 towards a place 1.4 below the
// marker. Both end points are read anew on each call, so the column follows a HUD that is sliding
// at the same time.
void KXGUIStandardScreen::InterpolateQuestButtons(float interp, float delay,
                                                  Easing::Method easeFn) {
    if (!questsOrigin || !questMarker) return;
    const platform::Vector3 start = questsOrigin->WorldPosition() + platform::Vector3(0, 0, 0.2f);
    const platform::Vector3 top = questMarker->WorldPosition();
    int i = 0;
    for (const auto& [did, tracker] : questButtons) {
        const platform::Vector3 end =
            top + platform::Vector3(0, -kTrackerSpacing, 0) * static_cast<float>(i);
        // The clamp holds trackers at the toggle while their value is still negative and at their
        // places once it passes 1, which lets callers run beyond both ends.
        const float t = std::clamp(interp + static_cast<float>(i) * delay, 0.0f, 1.0f);
        tracker->SetWorldPosition(platform::Vector3(
            easeFn(start.x, end.x, t), easeFn(start.y, end.y, t), easeFn(start.z, end.z, t)));
        ++i;
    }
}

void KXGUIStandardScreen::EnableQuestColumnButtons(bool enabled) {
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (KXGUIElement* element : {questMarker, static_cast<KXGUIElement*>(questScrollUp),
                                  static_cast<KXGUIElement*>(questScrollDown), questsOrigin})
        if (element) element->EnableButtons(enabled);
}

platform::Routine KXGUIStandardScreen::UnfoldRoutine(KXGUIStandardScreen* hud) {
    // Set before the first frame, so an unfold that is cut short still settles as shown.
    questsShown = true;
    hud->QuestMarkerRenderers(true);
    hud->questMarkersDoneAnimating = false;
    if (hud->questMarker) hud->questMarker->EnableButtons(false);
    // Three trackers give an offset of -0.1. It is used twice: as the start of questInterp and
    // again in each call, so the last tracker is eased at questInterp itself and the first trails
    // it by 0.1. The run from -0.1 to 1 takes about 0.88 seconds. The count becomes an int before
    // 1 is taken off, because an empty column would otherwise wrap round; it gives 0.05 instead.
    const float offset =
        static_cast<float>(static_cast<int>(hud->questButtons.size()) - 1) * -kStagger;
    hud->questInterp = offset;
    bool buttonsOn = false;
    while (hud->questInterp <= 1.0f) {
        hud->questInterp += FrameTime() / kUnfoldDuration;
        hud->InterpolateQuestButtons(hud->questInterp + offset, kStagger, Easing::EaseOutElastic);
        hud->uiDuration = DISPLAY_UI_TIMEOUT;
        // Trackers accept taps again about two thirds of the way through, before the elastic end
        // has played out; the flag makes this happen once.
        if (!buttonsOn && hud->questInterp > 0.66f && hud->questMarker) {
            hud->questMarker->EnableButtons(true);
            buttonsOn = true;
        }
        co_await platform::WaitForFrame{};
    }
    // When the loop ends the upper trackers may still be short of 1 because of the stagger, so
    // settling puts them exactly in place.
    hud->SettleQuestColumn();
}

platform::Routine KXGUIStandardScreen::FoldRoutine(KXGUIStandardScreen* hud) {
    // Cleared first, so that settling, even after an early stop, takes the folded branch.
    questsShown = false;
    float interp = 0.0f;
    hud->questMarkersDoneAnimating = false;
    hud->DeactivateQuestScrollButtons();
    hud->DeactivateWendleUI();
    // Taps are off for the toggle as well while the column folds; SettleQuestColumn turns them on
    // again.
    hud->EnableQuestColumnButtons(false);
    while (interp <= 1.0f) {
        interp += FrameTime() / hud->HideQuestsAnimDuration;
        // The unfold's path is run backwards with no stagger, so all trackers move together. At
        // the default 0.2 seconds, a frame of 0.05 seconds moves interp to 0.25 and eases the
        // trackers at 0.75.
        hud->InterpolateQuestButtons(1.0f - interp, 0.0f, Easing::EaseInCirc);
        co_await platform::WaitForFrame{};
    }
    hud->SettleQuestColumn();
}

// Depends only on questsShown, so it can finish an animation stopped at any point. It starts no
// routine itself and may be called again without further effect on the positions.
void KXGUIStandardScreen::SettleQuestColumn() {
    if (questsShown) {
        InterpolateQuestButtons(1.0f, 0.0f, Easing::Linear);
        if (questMarker) questMarker->EnableButtons(true);
    } else {
        InterpolateQuestButtons(0.0f, 0.0f, Easing::Linear);
        // The renderers go off only after the trackers are back at the toggle; the next unfold
        // turns them on again.
        QuestMarkerRenderers(false);
        EnableQuestColumnButtons(true);
        DeactivateQuestScrollButtons();
    }
    questMarkersDoneAnimating = true;
}

void KXGUIStandardScreen::UpdateQuestScrolling() {
    if (!questScrollUp || !questScrollDown) return;
    // The limits are measured on the first call that finds them empty and then reused, so later
    // movement of the buttons does not shift them. A button of height 50 puts its limit 0.5 above
    // its own y.
    if (!questScrollUpperBound)
        questScrollUpperBound =
            questScrollUp->GetScreenPosition().y + questScrollUp->Size().y * 0.01f;
    if (!questScrollLowerBound)
        questScrollLowerBound =
            questScrollDown->GetScreenPosition().y + questScrollDown->Size().y * 0.01f;
    bool above = false;
    bool below = false;
    for (const auto& [did, tracker] : questButtons) {
        auto* slot = dynamic_cast<KXGUIQuestTrackerSlot*>(tracker);
        if (!slot) continue;
        // The slot judges itself against both limits. One tracker past a limit is enough to show
        // the button on that side.
        const auto state = slot->OnUpdate(*questScrollUpperBound, *questScrollLowerBound);
        above |= state == KXGUIQuestTrackerSlot::QuestTrackerState::AboveBounds;
        below |= state == KXGUIQuestTrackerSlot::QuestTrackerState::BelowBounds;
    }
    // SetActive is called only on a change, so a settled column does not toggle the buttons on
    // every pass.
    if (questScrollUp->IsActive() != above) questScrollUp->SetActive(above);
    if (questScrollDown->IsActive() != below) questScrollDown->SetActive(below);
}

// Only ever hides the icon; a column that fills again does not bring it back from here.
void KXGUIStandardScreen::HideZeroQuestCount() {
    if (questButtons.empty() && questCountIcon && questCountIcon->IsActive())
        questCountIcon->SetActive(false);
}

void KXGUIStandardScreen::DeactivateQuestScrollButtons() {
    for (KXGUIElement* button :
         {static_cast<KXGUIElement*>(questScrollUp), static_cast<KXGUIElement*>(questScrollDown)})
        if (button && button->IsActive()) button->SetActive(false);
}

void KXGUIStandardScreen::ExamineQuest(int32_t questDid) {
    QuestManager* quests = QuestsOf(session);
    const auto did = static_cast<uint32_t>(questDid);
    if (!quests || !quests->GetQuest(did)) return;
    // One status dialog at a time: this exit comes before the HUD, camera or input is changed, so
    // there is nothing to restore.
    if (KXGUI* gui = KXGUI::GetInstance();
        gui && (gui->ContainsGUIScreen<KXGUIAutoQuestStatusDialog>() ||
                gui->ContainsGUIScreen<KXGUIChunkQuestDialog>() ||
                gui->ContainsGUIScreen<KXGUIQuestDialog>()))
        return;
    // The session needs no test here, since QuestsOf returned a manager through it.
    Game* game = session->TheGame().get();
    KXUIBuilder::QuestSteps steps;
    // A condition may describe itself in several lines; all are joined into one list in the order
    // of the conditions.
    for (const auto& condition : quests->GetQuest(did)->EndConditions())
        for (ConditionDescription& line : condition->Describe(game)) steps.push_back(line);
    // The HUD slides out and the camera stands still while the dialog is up; unhandled touches
    // reach only the camera, and the routing before comes back with the HUD.
    Session* const on = session;
    KXGUIStandardScreen* const hud = this;
    EnableUI(false);
    if (on->TheCamera) on->TheCamera->SetEnableUserInput(false, false, platform::Vector3(0, 0, 0));
    on->AddAsyncResponse(kIgnoreRushKey, Value(true));
    // The handler that was in place is kept in a shared pointer, because restore is copied into
    // several closures and each copy must bring back the same one.
    auto previous = std::make_shared<KXUIBuilder::GuiEventHandler>(
        KXUIBuilder::UpdateGuiEventHandler(on, nullptr));
    // Undoes each step taken above. Every way out of the dialog has to run it, or the HUD stays
    // hidden and the camera ignores the player.
    auto restore = [hud, on, previous] {
        hud->EnableUI(true);
        if (on->TheCamera)
            on->TheCamera->SetEnableUserInput(true, false, platform::Vector3(0, 0, 0));
        on->CheckAsyncRequest(kIgnoreRushKey);
        KXUIBuilder::UpdateGuiEventHandler(on, *previous);
    };
    auto close = [on, restore] {
        GUISessionHooks::Play(on->TheSoundEffectManager, "Accept");
        // The dialog is on top of the stack, so it is released before restore brings the HUD back.
        KXUIBuilder::ReleaseTopScreen();
        restore();
    };
    // The find handler closes like the close handler but leaves the dialog on the stack: the
    // find button's own action pans and opens the character's window from it.
    auto find = [on, restore] {
        GUISessionHooks::Play(on->TheSoundEffectManager, "Accept");
        restore();
    };
    // Closes first and then submits the action, which is skipped if the game, its simulation or
    // the callback is gone by the time of the tap.
    auto allDone = [on, close] {
        close();
        Game* now = on->TheGame().get();
        if (now && now->simulation && now->simulation->ModifyGameState)
            now->simulation->ModifyGameState(
                std::make_shared<AutoQuestAllDoneAction>(QuestDefinition::LastAutoQuestId));
    };
    // A chunk quest whose did is the last auto quest's gets the auto dialog, with the all-done
    // handler and steps that close it. Other chunk quests get the chunk dialog, where both
    // handlers close. The rest get the plain dialog, the only one given the find handler.
    const QuestManager::DefinitionPtr definition = quests->GetQuestDefinition(did);
    if (definition && definition->Chunk() && did == QuestDefinition::LastAutoQuestId)
        KXUIBuilder::MakeAndPushAutoQuestStatusDialog(
            this, on, definition, steps, close, allDone,
            [close](const ConditionDescription&) { close(); });
    else if (definition && definition->Chunk())
        KXUIBuilder::MakeAndPushChunkQuestStatusDialog(this, on, definition, steps, close, close);
    else
        KXUIBuilder::MakeAndPushQuestStatusDialog(this, on, definition, steps, close, find);
    GUISessionHooks::Play(on->TheSoundEffectManager, "quest_bubbles");
}

}  // namespace town
