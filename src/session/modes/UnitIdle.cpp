// The idle resident's window: entering with the reduced HUD and the resident screen, its task,
// feed, rush, video, costume and close callbacks, and leaving with the chosen costume put on.
#include "session/modes/UnitIdle.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "economy/GameReports.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskStartAction.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/ChangeCostumeAction.h"
#include "gamestate/actions/ResidentRecords.h"
#include "gamestate/actions/RushHungerAction.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/residents/KXGUICharacterIdleScreen.h"
#include "presentation/KXCamera.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/KXJTDeltaDNA.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/commands/HungerCommand.h"
#include "world/simulation/commands/OfferFoodCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// A resident without a name gives an empty string, so the show point and the analytics calls below
// get a plain string either way.
std::string EntityName(const Simulated& resident) {
    return resident.Entity()->Name().value_or(std::string());
}

std::string BlueprintName(const Simulated& resident) {
    return resident.Entity()->BlueprintName().value_or(std::string());
}

// WishAdOffered and ShowWishAd both build the show point here, so the video is asked for under the
// same point it was found available for. A resident named "cook" gives "Accelerate_wish_cook".
std::string WishShowPoint(const Simulated& resident) {
    return "Accelerate_wish_" + EntityName(resident);
}

// Null in, none out: ApplyChosenCostume passes null for the old costume when the resident has
// neither a set costume nor a default one.
std::optional<AnalyticsWrapper::Character::Costume> CostumeFacts(
    const CostumeManager::CostumePtr& costume) {
    if (!costume) return std::nullopt;
    return AnalyticsWrapper::Character::Costume{costume->m_sName, costume->m_nDID};
}

// A sheet's sound name, where "n/a" and empty mean none.
std::optional<std::string> SoundName(const std::string& name) {
    if (name.empty() || name == "n/a") return std::nullopt;
    return name;
}

}  // namespace

// The tab callbacks are empty functions, not unset ones: calling them does nothing, while calling
// an unset std::function throws.
Session::UnitIdle::UnitIdle()
    : State("Session+UnitIdle"), openSoftTab_([] {}), openHardTab_([] {}) {}

void Session::UnitIdle::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game> game = session.TheGame();
    // A non-null result also proves that the game exists and that the selection holds a
    // ResidentEntity, so both are used below without another check. On null "Playing" has been
    // requested already, and the entry must stop here.
    Simulated* sim = UnitIdle::SelectedResident(
        session, "attempted to transition to unit idle without a selected entity");
    if (!sim) return;
    std::shared_ptr<ResidentEntity> entity = sim->GetEntity<ResidentEntity>();
    // The window's callbacks share this context by pointer, so it outlives the reset of current_
    // for as long as one of them is held. The entity is kept alive by it too; session and sim are
    // bare pointers and are not.
    auto context = std::make_shared<Context>(Context{&session, sim, entity, WISH_AD_SCOPE});
    current_ = context;

    properties.unitIdleHud = WindowSteps::PushReducedHud(session, openSoftTab_, openHardTab_);
    if (properties.unitIdleHud) properties.unitIdleHud->HideAllElements();

    // The offer is decided once, at entry. When no video is available the handler stays unset, and
    // that is what the window receives.
    KXUIBuilder::Handler onWatchAd;
    if (WishAdOffered(*sim)) {
        onWatchAd = [context] {
            ShowWishAd(*context->session, *context->sim);
            WindowSteps::BackToPlay(*context->session, "UnitIdle");
        };
    }
    std::vector<std::shared_ptr<TaskData>> tasks;
    if (game->taskManager)
        tasks = game->taskManager->GetTaskDatasForSource(entity->DefinitionId(), false);

    properties.unitIdleWindow = KXUIBuilder::MakeAndPushUnitIdleUI(
        properties.unitIdleHud.get(), &session, sim, tasks,
        [context] { FeedWish(*context->session, *context->sim); },
        [context] {
            Session& s = *context->session;
            // The rush button's position is read from the window at the moment of the click, so
            // the window has to be there still; a silent leave keeps it, an ordinary one drops it.
            if (!s.properties->unitIdleWindow) return;
            ConfirmWishRush(s, *context->sim,
                            s.properties->unitIdleWindow->GetWishWidgetRushButtonPosition(),
                            "UnitIdle");
        },
        [this, context](int32_t taskDid) { DoTask(context, taskDid); },
        [this, context] { Close(*context->session); }, onWatchAd);

    WindowSteps::FinishEntry(session, UNIT_IDLE_UI_HANDLER, properties.unitIdleHud,
                             properties.unitIdleWindow);
}

Simulated* Session::UnitIdle::SelectedResident(Session& session, const char* missingLine) {
    const std::shared_ptr<Game> game = session.TheGame();
    // The drops are marked before the selection is checked, so this happens even when the entry is
    // then refused.
    if (game && game->dropManager) game->dropManager->MarkForClearCurrentDrops();
    Simulated* sim = game ? game->selected : nullptr;
    if (sim && sim->GetEntity<ResidentEntity>()) return sim;
    MVUtils::DebugLog(Value(missingLine));
    session.ChangeState("Playing", true);
    return nullptr;
}

void Session::UnitIdle::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    WindowSteps::ClearHandler(session, UNIT_IDLE_UI_HANDLER);
    // Without a window there is no chosen costume to read and nothing to take down, so only the
    // context is dropped.
    if (!properties.unitIdleWindow) {
        MVUtils::WarningLog(Value("unitIdleWindow is null"));
        current_.reset();
        return;
    }
    // The resident the window was opened for, whatever is selected now.
    if (current_ && current_->sim) ApplyChosenCostume(session, *current_->sim);
    // A silent leave keeps the HUD, the window and the context for the way back. The costume has
    // been put on above by then, so the choice is applied on this path as well; a second leave
    // with the same choice finds it already worn and changes nothing.
    if (properties.transitionSilently) return;
    if (session.TheCamera && session.TheCamera->ScreenBufferOn())
        session.TheCamera->TurnOffScreenBuffer();
    properties.unitIdleHud.reset();
    properties.unitIdleWindow.reset();
    current_.reset();
}

void Session::UnitIdle::OnUpdate(Session& session) { ModeStep::StepWorld(session, true); }

// The wish is read at the click and not at entry, since the world runs on behind the window and
// the wish may have changed. The resident's own id fills both identity arguments of the command.
void Session::UnitIdle::FeedWish(Session& session, Simulated& resident) {
    const std::shared_ptr<Game>& game = session.TheGame();
    auto entity = resident.GetEntity<ResidentEntity>();
    if (!game || !game->simulation || !entity) return;
    const std::optional<int32_t> wish = entity->HungerResourceId();
    if (!wish) return;
    game->simulation->Router().Send(OfferFoodCommand::Create(resident.Id(), resident.Id(), *wish));
    session.ChangeState("Playing", true);
}

// Builds the callbacks of the spending confirmation and hands them over. They run later, so they
// hold copies of the id and the names and a shared pointer to the entity, never the resident
// reference. A current wish means the wait is over, and there is nothing to rush.
void Session::UnitIdle::ConfirmWishRush(Session& session, Simulated& resident,
                                        platform::Vector2 screenPosition, const std::string& mode) {
    const std::shared_ptr<Game> game = session.TheGame();
    std::shared_ptr<ResidentEntity> entity = resident.GetEntity<ResidentEntity>();
    if (!game || !entity || entity->HungerResourceId()) return;
    Session* const s = &session;
    const Identity id = resident.Id();
    const std::string blueprint = BlueprintName(resident);
    const std::string name = EntityName(resident);
    const int32_t did = entity->DefinitionId();
    auto actions = std::make_shared<HardSpendActions>(
        [s, id, mode] {
            if (const std::shared_ptr<Game>& g = s->TheGame(); g && g->simulation)
                g->simulation->Router().Send(RushCommand::Create(id));
            WindowSteps::BackToPlay(*s, mode);
        },
        [entity](uint64_t) { return entity->FullnessRushCostNow(); }, blueprint, did,
        [s, entity, did, name] {
            if (const std::shared_ptr<Game>& g = s->TheGame())
                AnalyticsWrapper::LogJellyConfirmation(
                    *g, did, HardSpendActions::PremiumAmount(entity->FullnessRushCostNow()), name,
                    "characters", "speedup", "fullness", "confirm");
        },
        [s, id, mode] {
            if (const std::shared_ptr<Game>& g = s->TheGame(); g && g->simulation)
                g->simulation->Router().Send(AbortCommand::Create(id, id));
            s->ChangeState(mode, true);
        },
        [s, blueprint](bool confirmed, const CostPtr& cost) {
            if (s->Analytics)
                s->Analytics->LogRushFullness(blueprint, HardSpendActions::PremiumAmount(cost),
                                              confirmed);
        },
        screenPosition);
    WindowSteps::HandOffHardSpend(session, std::move(actions));
}

// Only a resident still waiting for its next wish qualifies, because the video's reward shortens
// that wait.
bool Session::UnitIdle::WishAdOffered(const Simulated& resident) {
    auto entity = resident.GetEntity<ResidentEntity>();
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    return entity && !entity->HungerResourceId() && ads &&
           ads->IsAdAvailable(WISH_AD_SCOPE, WishShowPoint(resident));
}

void Session::UnitIdle::ShowWishAd(Session& session, const Simulated& resident) {
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    if (!ads) return;
    Session* const s = &session;
    const Identity id = resident.Id();
    ads->ShowUpsightAd(WISH_AD_SCOPE, {{"adShowPoint", WishShowPoint(resident)}},
                       [s, id](const std::string& rewardName, int32_t minutes) {
                           WishRewarded(*s, id, rewardName, minutes);
                       });
}

void Session::UnitIdle::WishRewarded(Session& session, const Identity& id,
                                     const std::string& rewardName, int32_t minutes) {
    if (!WindowSteps::RewardGranted(WISH_AD_SCOPE, rewardName, minutes)) return;
    const std::shared_ptr<Game> game = session.TheGame();
    Simulated* resident = game && game->simulation ? game->simulation->FindSimulated(id) : nullptr;
    std::shared_ptr<ResidentEntity> entity =
        resident ? resident->GetEntity<ResidentEntity>() : nullptr;
    // The saved record is required before anything is touched, so the live wait is never shortened
    // for a resident the saved game does not know.
    if (!entity || !ResidentRecords::SavedUnit(game->gameState, id)) {
        MVUtils::ErrorLog(Value("Wish video reward: no resident record for " + id.Describe()));
        return;
    }

    const uint64_t now = MVUtils::EpochTime();
    // Minutes become seconds, the unit of the epoch times. With 1000 seconds left, 10 minutes skip
    // 600, and the hungry time moves 600 seconds earlier, leaving 400; 20 minutes skip 1200, which
    // covers the wait and takes the other branch. A skip equal to the rest ends the wait too.
    const uint64_t skip = static_cast<uint64_t>(minutes) * 60;
    const uint64_t left = WindowSteps::SecondsLeft(entity->HungryAt(), now);
    if (skip < left) {
        const uint64_t hungryAt = entity->HungryAt() - skip;
        entity->SetHungryAt(hungryAt);
        // Under the lock a save in between cannot lose the write.
        game->LockedGameStateChange([&id, hungryAt](const DictPtr& gameState) {
            if (DictPtr record = ResidentRecords::SavedUnit(gameState, id))
                record->Set("feed_ready_time", Value(hungryAt));
        });
    } else {
        // This has to come before SetHungryAt, since it works from the old end of the wait, which
        // the next line overwrites with now.
        resident->CalculateRushCompletionPercent(entity->HungryAt(), entity->FullnessLength());
        entity->SetHungryAt(now);
        game->simulation->Router().Send(HungerCommand::Create(id, id));
        // The action carries an empty Cost, so the rush is recorded as one that cost nothing.
        if (game->simulation->ModifyGameStateSimulated)
            game->simulation->ModifyGameStateSimulated(
                *resident, std::make_shared<RushHungerAction>(id, std::make_shared<Cost>(), now));
        resident->timebarMixinArgs.hasTimebar = false;
    }
    // Both branches end here; the rewards refused above return before it and are not acknowledged.
    if (game->playtimeRegistrar) game->playtimeRegistrar->UpdatePlaytime(now);
    WindowSteps::AcknowledgeVideo(session, minutes);
}

std::optional<int32_t> Session::UnitIdle::ApplyChosenCostume(Session& session,
                                                             Simulated& resident) {
    const std::shared_ptr<Game> game = session.TheGame();
    const std::shared_ptr<KXGUICharacterIdleScreen>& window = session.properties->unitIdleWindow;
    std::shared_ptr<ResidentEntity> entity = resident.GetEntity<ResidentEntity>();
    if (!game || !game->costumeManager || !window || !entity) return std::nullopt;
    const std::optional<int32_t> chosen = window->m_nCostumeDID;
    const CostumeManager& costumes = *game->costumeManager;
    // Leaving here for the costume already set is what makes a repeated call harmless: DoTask
    // applies the choice first, and the leave it causes comes through here again.
    if (!chosen || !costumes.IsCostumeUnlocked(*chosen) || entity->CostumeDID() == chosen)
        return std::nullopt;
    // A resident without a set costume counts as wearing its default one, but only to name the old
    // costume in the analytics. It is looked up before SetCostumeDID replaces the value.
    const std::optional<int32_t> wornDid =
        entity->CostumeDID() ? entity->CostumeDID() : entity->DefaultCostumeDID();
    const CostumeManager::CostumePtr old = wornDid ? costumes.GetCostume(*wornDid) : nullptr;
    const CostumeManager::CostumePtr costume = costumes.GetCostume(*chosen);
    if (!costume) return std::nullopt;

    AnalyticsWrapper::LogCostumeChanged(*game, GameReports::CharacterOf(*game, resident),
                                        CostumeFacts(old), CostumeFacts(costume),
                                        MVUtils::EpochTime());
    KXJTDeltaDNA::LogChangeCostume(*game, EntityName(resident), costume->m_sName);
    if (game->simulation && game->simulation->ModifyGameStateSimulated)
        game->simulation->ModifyGameStateSimulated(
            resident, std::make_shared<ChangeCostumeAction>(resident, *chosen));
    // The entity's did and the look of the resident in the world are set separately; changing one
    // alone would leave them at odds.
    entity->SetCostumeDID(chosen);
    resident.SetCostume(costume.get());
    return chosen;
}

// Starts the picked task in a fixed order: costume, task, analytics, saved action, sounds, play.
// The costume goes first so that the character facts logged with the task are gathered after the
// change.
void Session::UnitIdle::DoTask(const std::shared_ptr<Context>& context, int32_t taskDid) {
    Session& session = *context->session;
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->taskManager) return;
    // This extra log belongs to the task path alone; a costume put on by OnLeave gets just the
    // logging inside ApplyChosenCostume.
    if (std::optional<int32_t> costume = ApplyChosenCostume(session, *context->sim);
        costume && session.Analytics)
        session.Analytics->LogCostumeChanged(*costume);

    const std::shared_ptr<Task> task = game->taskManager->CreateActiveTask(*game, taskDid);
    // No task was created: the window stays open, while a costume put on above remains.
    if (!task) return;
    if (game->simulation) game->simulation->UpdateControls();

    if (session.Analytics) session.Analytics->LogTaskStarted(task->m_nDID);
    const std::shared_ptr<TaskData>& data = task->m_pTaskData;
    AnalyticsWrapper::TaskFacts facts;
    facts.did = task->m_nDID;
    facts.startTime = task->m_ulStartTime;
    facts.completeTime = task->m_ulCompleteTime;
    // Without task data the facts keep their default name, source, duration and reward; the did
    // and the two times come from the task itself.
    if (data) {
        facts.name = data->m_sName();
        facts.sourceDid = context->pEntity->DefinitionId();
        facts.durationSeconds = data->m_nDuration();
        facts.reward = data->m_pReward();
    }
    AnalyticsWrapper::LogTaskStarted(*game, facts, GameReports::CharacterOf(*game, *context->sim),
                                     MVUtils::EpochTime());

    if (game->simulation && game->simulation->ModifyGameState)
        game->simulation->ModifyGameState(std::make_shared<TaskStartAction>(task));
    if (data) {
        Playing::PlaySound(session, SoundName(data->m_sStartVO()));
        Playing::PlaySound(session, SoundName(data->m_sStartSound()));
    }
    session.ChangeState("Playing", true);
}

void Session::UnitIdle::Close(Session& session) {
    // The list is cleared before the change of state, because an ordinary leave resets the window
    // pointer used here.
    if (session.properties->unitIdleWindow) session.properties->unitIdleWindow->ClearList();
    session.ChangeState("Playing", true);
    if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
}

}  // namespace town
