/*
 * Turns an object's timebar arguments into a bar request with handlers for rush, finish, task
 * characters and a rewarded video, and has the installed service make the bar. The handlers run
 * later and capture the session, the object and a shared weak slot for the bar, which is why the
 * rush and the speed-up take the bar as a parameter. A rush spends nothing here: it stores the
 * spend's callbacks in the session's properties and switches to the confirmation mode. Closing,
 * extending and the active test first check that the bar still serves this use.
 */
#include "session/modes/TimebarMixin.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/Cost.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gui/screens/WorldBarService.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/WorldBarCallbacks.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

bool Session::TimebarMixin::ActivateOnSelected(Session& session, Simulated& simulated,
                                               float /*yOffset*/) {
    // Set before the tests below, so a call that returns false still renews what was remembered,
    // while timebarGUI and shownUse_ keep their earlier values.
    shownSession = &session;
    shownObject = &simulated;
    Game* game = session.TheGame().get();
    rememberedSelection = game ? game->selected : nullptr;
    const Simulated::TimebarMixinArgs& args = simulated.timebarMixinArgs;
    // The negated comparison turns away a NaN duration as well as 0 and negative ones.
    if (!args.hasTimebar || !(args.duration > 0.0f)) return false;
    WorldBarService* bars = ServiceRegistry<WorldBarService>::Installed();
    if (!bars) return false;

    Session* s = &session;
    Simulated* object = &simulated;
    Simulated* remembered = rememberedSelection;
    // Filled once the bar exists: its handlers are made before it.
    auto shown = std::make_shared<std::weak_ptr<WorldBar>>();
    std::function<void()> goBackToPlaying = [s] { WorldBarCallbacks::GoBackToPlaying(*s); };
    // The selection is cleared last, because the rush parameters whose cancel runs here are
    // reached through it.
    std::function<void()> goBackToPlayingCancel = [s] {
        s->ChangeState("Playing", true);
        Game* g = s->TheGame().get();
        if (g && g->selected && g->selected->rushParameters && g->selected->rushParameters->cancel)
            g->selected->rushParameters->cancel(*s);
        if (g) g->selected = nullptr;
    };
    // Under guided play an object left out of it acts only when guidance points at the rush
    // button.
    auto guidedPlayAllows = [s, object, shown] {
        // Without a world, without whitelisting or for a whitelisted object the action goes ahead;
        // otherwise a bar that is already gone counts as a refusal.
        Game* g = s->TheGame().get();
        Simulation* world = g ? g->simulation.get() : nullptr;
        if (!world || !world->Whitelisted() || world->CheckWhitelist(*object)) return true;
        std::shared_ptr<WorldBar> bar = shown->lock();
        return bar && bar->RushButtonWhitelisted();
    };

    WorldBar::TimebarRequest request;
    request.parent = session.SimulationKXGUIScreen().get();
    request.ownerDid = static_cast<uint32_t>(simulated.Entity()->DefinitionId());
    request.description = args.description.value_or(std::string());
    request.completeTime = args.completeTime;
    request.totalTime = args.totalTime;
    request.duration = args.duration;
    request.rushCost = args.rushCost;
    request.hPosition = WorldBarCallbacks::HostPosition(session, remembered);
    request.onRush = [s, object, shown, guidedPlayAllows, goBackToPlaying, goBackToPlayingCancel] {
        if (!guidedPlayAllows()) return;
        // One lock serves both the button position Rush reads and the closing after it, so the bar
        // cannot vanish in between.
        std::shared_ptr<WorldBar> bar = shown->lock();
        Rush(*s, *object, bar, goBackToPlaying, goBackToPlayingCancel);
        if (bar) {
            bar->RemoveCompleteAction();
            bar->Close();
        }
    };
    request.onFinish = [s, remembered, guidedPlayAllows, goBackToPlaying] {
        Game* g = s->TheGame().get();
        // The selection may have moved on since the bar was made, and finishing must then leave
        // the current mode alone. Two nulls compare equal, so a bar made with nothing selected
        // still goes back to play while nothing is selected.
        if (!g || g->selected != remembered) return;
        if (!guidedPlayAllows()) return;
        goBackToPlaying();
    };
    if (args.m_bCheckForTaskCharacters) {
        // An empty list is still handed over, but without a click handler.
        request.pTaskCharacterDIDs = WorldBarCallbacks::TaskCharacters(session, simulated);
        if (!request.pTaskCharacterDIDs->empty())
            request.pTaskCharacterClicked = WorldBarCallbacks::TaskCharacterClicked(session);
    }
    std::string showPoint =
        AD_SHOW_POINT_PREFIX + simulated.Entity()->Name().value_or(std::string());
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    if (ads && ads->IsAdAvailable(AD_SCOPE, showPoint)) {
        request.onWatchAd = [s, object, showPoint, shown, goBackToPlaying] {
            Game* g = s->TheGame().get();
            if (g && g->playtimeRegistrar)
                g->playtimeRegistrar->UpdatePlaytime(MVUtils::EpochTime());
            if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
                manager->ShowUpsightAd(AD_SCOPE, {{"adShowPoint", showPoint}},
                                       [s, object, shown](const std::string&, int32_t amount) {
                                           // The reward can arrive after the bar is gone; the lock
                                           // then gives null, and SpeedUp still shortens the timer
                                           // and just has no bar to close.
                                           SpeedUp(*s, *object, shown->lock(), amount);
                                       });
            goBackToPlaying();
        };
    }

    std::shared_ptr<WorldBar> bar = bars->MakeTimebar(session, request);
    if (!bar) return false;
    *shown = bar;
    timebarGUI = bar;
    shownUse_ = bar->SetupCount();
    sceneObjectID = bar->SceneObjectName();
    return true;
}

void Session::TimebarMixin::Deactivate(Session& /*session*/) {
    if (WorldBarCallbacks::StillShown(timebarGUI, shownUse_)) timebarGUI->Close();
}

bool Session::TimebarMixin::IsActive() const {
    return WorldBarCallbacks::StillShown(timebarGUI, shownUse_) && timebarGUI->Shown();
}

void Session::TimebarMixin::Extend() {
    if (WorldBarCallbacks::StillShown(timebarGUI, shownUse_)) timebarGUI->Extend();
}

platform::Vector2 Session::TimebarMixin::GetRushButtonScreenPosition() const {
    return timebarGUI ? timebarGUI->GetRushButtonScreenPosition() : platform::Vector2();
}

void Session::TimebarMixin::DoRush(Session& session, Simulated& simulated,
                                   std::function<void()> goBackToPlaying,
                                   std::function<void()> goBackToPlayingCancel) {
    Rush(session, simulated, timebarGUI, std::move(goBackToPlaying),
         std::move(goBackToPlayingCancel));
}

void Session::TimebarMixin::VideoSpeedUp(Session& session, Simulated& simulated, int32_t amount) {
    SpeedUp(session, simulated, timebarGUI, amount);
}

void Session::TimebarMixin::Rush(Session& session, Simulated& simulated,
                                 const std::shared_ptr<WorldBar>& bar,
                                 std::function<void()> goBackToPlaying,
                                 std::function<void()> goBackToPlayingCancel) {
    Session* s = &session;
    // The callbacks share ownership of these parameters, so execute and log stay callable even if
    // the object gets other rush parameters while the confirmation is open.
    std::shared_ptr<Simulated::RushParameters> rush = simulated.rushParameters;
    const Simulated::TimebarMixinArgs& args = simulated.timebarMixinArgs;
    // The price falls with the time left while the confirmation is open.
    Cost::CostAtTime cost = [full = args.rushCost, end = args.completeTime,
                             total = args.totalTime](uint64_t now) {
        // The span starts at the completion time minus the total time. With an end of 1000 and a
        // total of 600 it runs from 400 to 1000, so at 700 half of it is left. Both times are
        // copies, so a later change to the object's timer does not move them.
        return Cost::Prorate(full, end - total, end, now);
    };
    session.properties->hardSpendActions = std::make_shared<HardSpendActions>(
        [s, rush] {
            if (rush && rush->execute) rush->execute(*s);
        },
        std::move(cost), rush && rush->subject ? *rush->subject : std::string(),
        rush ? rush->did : 0, std::move(goBackToPlaying), std::move(goBackToPlayingCancel),
        [s, rush](bool canAfford, const CostPtr& price) {
            if (rush && rush->log) rush->log(*s, price, canAfford);
        },
        bar ? bar->GetRushButtonScreenPosition() : platform::Vector2());
    // The confirmation opens with the rushed object selected, whatever was selected before; the
    // cancel step made in ActivateOnSelected finds the rush parameters through this selection.
    if (Game* game = session.TheGame().get()) game->selected = &simulated;
    session.ChangeState("HardSpendConfirm", false);
}

}  // namespace town
