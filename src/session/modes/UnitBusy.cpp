// The busy resident's window: entering with the reduced HUD and the busy screen, closing once
// the task is over, the task rush and the task video, and the wish steps of the idle window.
#include "session/modes/UnitBusy.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskData.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRushAction.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/residents/KXGUICharacterBusyScreen.h"
#include "presentation/KXCamera.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/ModeStep.h"
#include "session/modes/UnitIdle.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/RushTaskCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

std::string TaskName(const Task& task) {
    return task.m_pTaskData ? task.m_pTaskData->m_sName() : std::string();
}

// Asking for a video and showing it must use the same show point, so both build it here: a task
// named "Bake" gives "Accelerate_task_Bake", and one without data gives the bare prefix.
std::string TaskShowPoint(const Task& task) { return "Accelerate_task_" + TaskName(task); }

// Whether the resident takes part in the task, as its source or its partner.
bool BelongsTo(const Task& task, const ResidentEntity& resident) {
    const int32_t did = resident.DefinitionId();
    return task.m_pTaskData &&
           (task.m_pTaskData->m_nSourceDID() == did || task.m_pTaskData->m_nPartnerDID() == did);
}

}  // namespace

// The tab handlers are empty functions rather than unset ones, so calling them does nothing
// instead of throwing.
Session::UnitBusy::UnitBusy()
    : State("Session+UnitBusy"), openSoftTab_([] {}), openHardTab_([] {}) {}

// A running task wins. The stored one is only a fallback, and counts only when this resident is
// its source or partner, so a task left over from another resident's window is not taken for this
// one's.
std::shared_ptr<Task> Session::UnitBusy::TaskOf(Session& session, const Simulated& resident) {
    const std::shared_ptr<Game>& game = session.TheGame();
    auto entity = resident.GetEntity<ResidentEntity>();
    if (!game || !entity) return nullptr;
    if (game->taskManager) {
        const std::vector<std::shared_ptr<Task>> running =
            game->taskManager->GetActiveTasksForSimulated(entity->DefinitionId(), resident.Id(),
                                                          true);
        if (!running.empty()) return running.front();
    }
    const std::shared_ptr<Task>& stored = session.properties->unitBusyTask;
    return stored && BelongsTo(*stored, *entity) ? stored : nullptr;
}

void Session::UnitBusy::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game> game = session.TheGame();
    Simulated* sim = UnitIdle::SelectedResident(
        session, "attempted to transition to unit busy without a selected entity");
    if (!sim) return;
    std::shared_ptr<ResidentEntity> entity = sim->GetEntity<ResidentEntity>();

    properties.unitBusyHud = WindowSteps::PushReducedHud(session, openSoftTab_, openHardTab_);
    if (properties.unitBusyHud) properties.unitBusyHud->HideAllElements();

    // The window's handlers share this context, so they act on the resident and task found at
    // entry even if the selection changes while the window is open.
    auto context = std::make_shared<Context>(Context{&session, sim, entity, TaskOf(session, *sim),
                                                     UnitIdle::WISH_AD_SCOPE, TASK_AD_SCOPE});
    // Only a found task is stored. It lets TaskOf find the task again when the mode is entered
    // anew, as after a cancelled rush, though the manager may no longer list it as active.
    if (context->pTask) properties.unitBusyTask = context->pTask;

    KXUIBuilder::Handler onWatchWishAd;
    if (UnitIdle::WishAdOffered(*sim)) {
        onWatchWishAd = [context] {
            UnitIdle::ShowWishAd(*context->session, *context->sim);
            WindowSteps::BackToPlay(*context->session, "UnitIdle");
        };
    }
    KXUIBuilder::Handler onWatchTaskAd;
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    // The task is tested here because the handler made below dereferences it without a further
    // test.
    if (context->pTask && ads &&
        ads->IsAdAvailable(TASK_AD_SCOPE, TaskShowPoint(*context->pTask))) {
        onWatchTaskAd = [context] {
            // Looked up again because the press comes later than the entry that offered the video.
            KXUpsightADManager* shown = KXUpsightADManager::Instance();
            if (!shown) return;
            shown->ShowUpsightAd(context->taskAdScope,
                                 {{"adShowPoint", TaskShowPoint(*context->pTask)}},
                                 [context](const std::string& rewardName, int32_t minutes) {
                                     TaskRewarded(context, rewardName, minutes);
                                 });
        };
    }

    properties.unitBusyWindow = KXUIBuilder::MakeAndPushUnitBusyUI(
        properties.unitBusyHud.get(), &session, sim, context->pTask,
        [context] { UnitIdle::FeedWish(*context->session, *context->sim); },
        [context] {
            Session& s = *context->session;
            // The rush button's position is read from the window, so without one there is nowhere
            // to open the confirmation from.
            if (!s.properties->unitBusyWindow) return;
            UnitIdle::ConfirmWishRush(
                s, *context->sim, s.properties->unitBusyWindow->GetWishWidgetRushButtonPosition(),
                "UnitBusy");
        },
        [context] { ConfirmTaskRush(context); },
        [context] {
            context->session->ChangeState("Playing", true);
            if (AndroidBack* back = AndroidBack::CurrentInstance()) back->pop();
        },
        onWatchWishAd, onWatchTaskAd);

    WindowSteps::FinishEntry(session, UNIT_BUSY_UI_HANDLER, properties.unitBusyHud,
                             properties.unitBusyWindow);
}

void Session::UnitBusy::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    // The handler is cleared even on a silent transition, which otherwise leaves the HUD, the
    // window and the screen buffer as they are. Code that runs after a silent leave can still read
    // the window; after a full one it finds null.
    WindowSteps::ClearHandler(session, UNIT_BUSY_UI_HANDLER);
    if (properties.transitionSilently) return;
    if (session.TheCamera && session.TheCamera->ScreenBufferOn())
        session.TheCamera->TurnOffScreenBuffer();
    properties.unitBusyHud.reset();
    properties.unitBusyWindow.reset();
}

void Session::UnitBusy::OnUpdate(Session& session) {
    // The world steps first, so a task that ends during this step closes the window in the same
    // update.
    ModeStep::StepWorld(session, true);
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    auto entity = selected ? selected->GetEntity<ResidentEntity>() : nullptr;
    if (entity && game->taskManager) {
        const std::vector<std::shared_ptr<Task>> running =
            game->taskManager->GetActiveTasksForSimulated(entity->DefinitionId(), selected->Id(),
                                                          true);
        // Only this case keeps the window open; no game, no selected resident, no task manager, no
        // active task or no time left each lead to "Playing". The stored task TaskOf falls back on
        // does not count, so a window that shows only that one closes on its first update.
        if (!running.empty() && running.front()->GetTimeLeft() != 0) return;
    }
    session.ChangeState("Playing", true);
}

void Session::UnitBusy::ConfirmTaskRush(const std::shared_ptr<Context>& context) {
    const std::shared_ptr<Task> task = context->pTask;
    Session& session = *context->session;
    if (!task || !session.properties->unitBusyWindow) return;
    Session* const s = &session;
    const int32_t did = task->m_nDID;
    const std::string name = TaskName(*task);
    // The price is asked of the task at each query, so it can change while the confirmation is
    // open; the time passed in is not used. The did and the name are copied for the log step.
    auto actions = std::make_shared<HardSpendActions>(
        [context] { RushTask(context); }, [task](uint64_t) { return task->RushCostNow(); }, name,
        did,
        [s, did, name] {
            const std::shared_ptr<Game>& game = s->TheGame();
            // What gets logged is the cost held by the window, not a fresh price, and 0 once the
            // window has been released.
            const int32_t shown =
                s->properties->unitBusyWindow ? s->properties->unitBusyWindow->taskRushCost : 0;
            if (game)
                AnalyticsWrapper::LogJellyConfirmation(*game, did, shown, name, "task", "speedup",
                                                       "task", "confirm");
        },
        [s] { s->ChangeState("UnitBusy", true); }, [](bool, const CostPtr&) {},
        session.properties->unitBusyWindow->GetTaskRushButtonPosition());
    WindowSteps::HandOffHardSpend(session, std::move(actions));
}

void Session::UnitBusy::RushTask(const std::shared_ptr<Context>& context) {
    Session& session = *context->session;
    // The mode is left before anything is spent, and this happens even when there is no game to
    // spend in.
    WindowSteps::BackToPlay(session, "UnitBusy");
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    // The price is worked out again at execution, so it can differ from the one confirmed. It must
    // be read before FinishTask moves the completion time to now. The same cost object is then
    // applied to the resources and recorded with the rush.
    const CostPtr cost = context->pTask->RushCostNow();
    if (game->resourceManager) game->resourceManager->Apply(cost, *game);
    FinishTask(session, *context->sim, context->pTask, cost);
}

void Session::UnitBusy::TaskRewarded(const std::shared_ptr<Context>& context,
                                     const std::string& rewardName, int32_t minutes) {
    // Without a granted reward nothing follows, not even the acknowledgement.
    if (!WindowSteps::RewardGranted(TASK_AD_SCOPE, rewardName, minutes)) return;
    // The minutes decide whether the reward counts and go to the acknowledgement, but do not limit
    // the skip: with 5 or with 30, the callback finishes the whole task. Its cost is an empty one,
    // and no resources are applied on this path.
    WindowSteps::AcknowledgeVideo(*context->session, minutes, [context] {
        KXUIBuilder::ReleaseTopScreen();
        FinishTask(*context->session, *context->sim, context->pTask, std::make_shared<Cost>());
        WindowSteps::BackToPlay(*context->session, "UnitIdle");
    });
}

void Session::UnitBusy::FinishTask(Session& session, Simulated& resident,
                                   const std::shared_ptr<Task>& task, const CostPtr& cost) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !task) return;
    // Set before the action is made and the command is sent, so whatever handles them finds the
    // task already due. Without a simulation this is the only change.
    task->m_ulCompleteTime = MVUtils::EpochTime();
    if (!game->simulation) return;
    // The hook may be unset; the rush then goes unrecorded here, but the command below is still
    // sent.
    if (game->simulation->ModifyGameState)
        game->simulation->ModifyGameState(std::make_shared<TaskRushAction>(task, cost));
    // The resident is both sender and receiver, so the command reaches the object whose task was
    // rushed.
    game->simulation->Router().Send(RushTaskCommand::Create(resident.Id(), resident.Id()));
}

}  // namespace town
